#include "PluginProcessor.h"
#include "support/Commands.h"
#include "support/Lv2Host.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
const juce::File lv2Bundle (BREVANE_LV2_BUNDLE);
const juce::String lv2Uri (BREVANE_LV2_URI);

juce::String parameterUri (const juce::String& id) { return lv2Uri + ":" + id; }

/** The processor's own parameters: what the VST3 publishes. */
struct ProcessorParameters
{
    BrevaneAudioProcessor processor;

    std::vector<juce::RangedAudioParameter*> all() const
    {
        std::vector<juce::RangedAudioParameter*> result;
        for (auto* parameter : processor.getParameters())
            result.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
        return result;
    }
};

/** lv2ls and lv2info from lilv-utils, looking at the built bundle and at the LV2 specifications Debian installs
    (which name the plug-in classes). */
CommandResult runLilvTool (const juce::StringArray& arguments)
{
    juce::StringArray command { "env",
                                "LV2_PATH=" + lv2Bundle.getParentDirectory().getFullPathName() + ":/usr/lib/lv2" };
    command.addArray (arguments);
    return runCommand (command);
}

} // namespace

TEST (Lv2Bundle, LilvToolsFindThePluginByItsUri)
{
    const auto listed = runLilvTool ({ "lv2ls" });
    ASSERT_TRUE (listed.finished);
    EXPECT_EQ (listed.exitCode, 0u) << listed.output;
    const auto lines = juce::StringArray::fromLines (listed.output);
    EXPECT_EQ (std::count (lines.begin(), lines.end(), lv2Uri), 1) << listed.output;

    const auto info = runLilvTool ({ "lv2info", lv2Uri });
    ASSERT_TRUE (info.finished);
    EXPECT_EQ (info.exitCode, 0u) << info.output;

    // The product's identity and class, the maintainer's address as a mailto: IRI (a bare one would resolve to a file
    // in the bundle), audio in and out for both channels, the atom ports that carry parameters.
    for (const auto* expected :
         { "Name:              Brevane", "Class:             Reverb Plugin", "Author:            Varnhold",
           "Author Email:      mailto:support@varnhold-audio.com", "Symbol:      audio_in_1", "Symbol:      audio_in_2",
           "Symbol:      audio_out_1", "Symbol:      audio_out_2", "http://lv2plug.in/ns/ext/atom#AtomPort" })
        EXPECT_TRUE (info.output.contains (expected)) << expected << "\n" << info.output;
}

TEST (Lv2Bundle, PublishesEveryParameterAsTheVst3Does)
{
    const Lv2Host host (lv2Bundle, lv2Uri, 48000.0, 512);
    ASSERT_TRUE (host.isLoaded());

    const ProcessorParameters processor;
    const auto writable = host.writableParameters();
    EXPECT_EQ (writable.size(), processor.processor.getParameters().size());

    for (auto* parameter : processor.all())
    {
        ASSERT_NE (parameter, nullptr);
        const auto uri = parameterUri (parameter->getParameterID());
        EXPECT_TRUE (writable.contains (uri)) << uri;

        const auto range = parameter->getNormalisableRange();
        const auto described = host.describeParameter (uri);
        EXPECT_EQ (described.label, parameter->getName (100)) << uri;
        EXPECT_FLOAT_EQ (described.minimum, range.start) << uri;
        EXPECT_FLOAT_EQ (described.maximum, range.end) << uri;
        EXPECT_FLOAT_EQ (described.defaultValue, range.convertFrom0to1 (parameter->getDefaultValue())) << uri;
    }
}
