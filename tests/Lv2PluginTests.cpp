#include "PluginProcessor.h"
#include "support/Commands.h"
#include "support/HostActions.h"
#include "support/HostedPlugin.h"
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

/** An impulse, a second of silence, then a quarter second of noise and the tail after it. */
juce::AudioBuffer<float> impulseAndNoiseBurst (double sampleRate)
{
    const auto second = static_cast<int> (sampleRate);
    auto signal = Signals::silence (2, 3 * second);
    const auto burst = Signals::noise (2, second / 4, 7);
    for (int channel = 0; channel < 2; ++channel)
    {
        signal.setSample (channel, 0, 1.0f);
        signal.copyFrom (channel, second, burst, channel, 0, burst.getNumSamples());
    }
    return signal;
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

    // The product's identity and class, audio in and out for both channels, the atom ports that carry parameters.
    for (const auto* expected :
         { "Name:              Brevane", "Class:             Reverb Plugin", "Author:            Varnhold",
           "Symbol:      audio_in_1", "Symbol:      audio_in_2", "Symbol:      audio_out_1", "Symbol:      audio_out_2",
           "http://lv2plug.in/ns/ext/atom#AtomPort" })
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

TEST (Lv2Bundle, SoundsBitForBitLikeTheVst3)
{
    constexpr auto sampleRate = 48000.0;
    constexpr auto blockSize = 512;

    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, float>> settings; // plain values by parameter ID
    };

    const Case cases[] = {
        { "defaults", {} },
        { "off-centre Room in dream",
          { { "reverbMode", 2.0f },
            { "dream", 1.0f },
            { "x", 0.25f },
            { "y", 0.75f },
            { "size", 0.75f },
            { "damp", 0.5f },
            { "output", 0.5f },
            { "mix", 0.75f } } },
        { "Stadium, clean and high on the pad", { { "reverbMode", 1.0f }, { "clean", 0.5f }, { "y", 1.0f } } },
    };

    const ProcessorParameters processor;
    const auto parameters = processor.all();
    const auto input = impulseAndNoiseBurst (sampleRate);

    for (const auto& c : cases)
    {
        Lv2Host lv2 (lv2Bundle, lv2Uri, sampleRate, blockSize);
        const auto vst3 = HostedPlugin::load (sampleRate, blockSize);
        ASSERT_TRUE (lv2.isLoaded());
        ASSERT_NE (vst3, nullptr);
        vst3->prepareToPlay (sampleRate, blockSize);

        for (const auto& [id, value] : c.settings)
        {
            lv2.setParameter (parameterUri (id), value);
            const auto index =
                static_cast<int> (std::find_if (parameters.begin(), parameters.end(),
                                                [id = id] (auto* p) { return p->getParameterID() == id; })
                                  - parameters.begin());
            vst3->getParameters()[index]->setValue (parameters[static_cast<size_t> (index)]->convertTo0to1 (value));
        }

        auto fromLv2 = input;
        lv2.process (fromLv2);

        auto fromVst3 = input;
        processInBlocks (*vst3, fromVst3, blockSize);

        long compared = 0, different = 0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i, ++compared)
                different += std::memcmp (fromLv2.getReadPointer (channel, i), fromVst3.getReadPointer (channel, i),
                                          sizeof (float))
                                     != 0
                                 ? 1
                                 : 0;

        std::cout << "LV2 against VST3, " << c.name << ": " << compared << " samples compared, " << different
                  << " different\n";
        EXPECT_EQ (different, 0) << c.name;
        // The reverb must have rung: identical silence would prove nothing.
        EXPECT_GT (Signals::energy (fromLv2, 0, static_cast<int> (sampleRate) / 2, 4800), 1.0e-6) << c.name;
    }
}
