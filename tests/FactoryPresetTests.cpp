/*
 * Checks the factory presets three ways: as data, each must apply to a fresh processor, carry a
 * comment, leave bypassAll Off and differ from the others; through the built LV2 bundle, lv2info
 * must list every preset and a hosted instance must load each one and report every parameter with
 * the preset's text; and the bundle's Default entry must move no parameter. ReferenceProcessor
 * gives the values a preset should produce, and farFrom first pushes each parameter to the
 * opposite half of its range, so a loaded preset has to move every one of them.
 */
#include "PluginProcessor.h"
#include "support/Commands.h"
#include "support/FactoryPresets.h"
#include "support/Lv2Host.h"
#include "support/Signals.h"

namespace
{
/** A processor set to a preset: the values every format must end up with. */
struct ReferenceProcessor
{
    explicit ReferenceProcessor (const FactoryPreset& preset)
    {
        // A failed apply is reported, but the test goes on with whatever the processor then holds.
        const auto applying = FactoryPresetTable::apply (preset, processor);
        EXPECT_TRUE (applying.wasOk()) << applying.getErrorMessage();
    }

    // Lists the parameters in the processor's own order, cast to the ranged type whose conversions
    // and text the tests compare by.
    std::vector<juce::RangedAudioParameter*> parameters() const
    {
        std::vector<juce::RangedAudioParameter*> result;
        for (auto* parameter : processor.getParameters())
            result.push_back (dynamic_cast<juce::RangedAudioParameter*> (parameter));
        return result;
    }

    BrevaneAudioProcessor processor;
};

/** A normalised value far from the given one: set before a preset loads, it makes the preset move every parameter. */
float farFrom (float normalised) { return normalised < 0.5f ? 1.0f : 0.0f; }

// LV2 control URIs here are the plug-in URI, a colon and the parameter ID; Lv2Host keys both the
// values it sets and the ones it reports this way.
juce::String lv2ParameterUri (const juce::String& id) { return BREVANE_LV2_URI ":" + id; }

} // namespace

TEST (FactoryPresets, ADozenDistinctCompleteSettingsThatPlay)
{
    const auto presets = factoryPresets();
    EXPECT_GE (presets.size(), 12u);

    // Presets are compared by their whole ID-to-text maps, so two that differ only in name count
    // as repeats.
    std::set<std::map<juce::String, juce::String>> distinct;
    for (const auto& preset : presets)
    {
        // Every parameter named once, in the plug-in's own words.
        const ReferenceProcessor reference (preset);
        EXPECT_FALSE (preset.comment.isEmpty()) << preset.name;
        // texts.at throws if bypassAll is absent, which fails the test instead of letting it pass.
        EXPECT_EQ (preset.texts.at ("bypassAll"), "Off") << preset.name << " would bypass the plug-in";
        EXPECT_TRUE (distinct.insert (preset.texts).second) << preset.name << " repeats another preset";
    }
}

TEST (FactoryPresets, Lv2infoListsEveryPresetOfTheBundle)
{
    const juce::File bundle (BREVANE_LV2_BUNDLE);
    // LV2_PATH points lv2info at the folder holding the built bundle, so it can find the plug-in
    // URI without an install.
    const auto info =
        runCommand ({ "env", "LV2_PATH=" + bundle.getParentDirectory().getFullPathName() + ":/usr/lib/lv2", "lv2info",
                      BREVANE_LV2_URI });
    ASSERT_EQ (info.exitCode, 0u) << info.output;

    // The preset names are taken as the lines between the Presets: heading and the first port
    // entry, trimmed, with blank lines dropped.
    auto listed = juce::StringArray::fromLines (
        info.output.fromFirstOccurrenceOf ("Presets:", false, false).upToFirstOccurrenceOf ("Port 0:", false, false));
    listed.trim();
    listed.removeEmptyStrings();
    for (const auto& preset : factoryPresets())
        EXPECT_TRUE (listed.contains (preset.name)) << preset.name << "\n" << info.output;
}

TEST (FactoryPresets, Lv2PresetsInTheBundleSetEveryParameterThroughLilv)
{
    constexpr int blockSize = 512;
    const auto presets = factoryPresets();
    Lv2Host host (juce::File (BREVANE_LV2_BUNDLE), BREVANE_LV2_URI, 48000.0, blockSize);
    ASSERT_TRUE (host.isLoaded());

    // Beside the factory presets, only JUCE's entry for the plug-in's one program.
    const auto found = host.presets();
    std::set<juce::String> labels, expectedLabels { "Default" };
    for (const auto& [label, uri] : found)
        labels.insert (label);
    for (const auto& preset : presets)
        expectedLabels.insert (preset.name);
    EXPECT_EQ (labels, expectedLabels);

    auto silence = Signals::silence (2, blockSize);
    for (const auto& preset : presets)
    {
        const ReferenceProcessor reference (preset);
        const auto expected = reference.parameters();

        // Each parameter is set in plain units to the opposite end from its preset value: a
        // normalised 0.3 starts it at the maximum, so a preset that skipped it leaves different
        // text.
        for (auto* parameter : expected)
            host.setParameter (lv2ParameterUri (parameter->getParameterID()),
                               parameter->convertFrom0to1 (farFrom (parameter->getValue())));
        // One block lets the plug-in take the new values; draining the reports leaves the next
        // take holding only what the preset moved.
        host.process (silence);
        host.takeReportedParameters();

        const auto uri = found.find (preset.name);
        ASSERT_NE (uri, found.end()) << preset.name;
        ASSERT_TRUE (host.restorePreset (uri->second)) << preset.name;
        host.process (silence);
        const auto reported = host.takeReportedParameters();

        // The plug-in reports every parameter the preset moved, with the preset's value.
        for (auto* parameter : expected)
        {
            const auto value = reported.find (lv2ParameterUri (parameter->getParameterID()));
            ASSERT_NE (value, reported.end()) << preset.name << ", " << parameter->getParameterID();
            // The reported plain value goes back through the reference parameter's conversion and
            // text, so both sides are compared as the plug-in prints them.
            EXPECT_EQ (parameter->getText (parameter->convertTo0to1 (value->second), 100),
                       preset.texts.at (parameter->getParameterID()))
                << preset.name << ", " << parameter->getParameterID();
        }
    }
}

TEST (FactoryPresets, TheLv2DefaultEntryIsTheOneProgramAndLeavesEverySettingAsItIs)
{
    constexpr int blockSize = 512;
    Lv2Host host (juce::File (BREVANE_LV2_BUNDLE), BREVANE_LV2_URI, 48000.0, blockSize);
    ASSERT_TRUE (host.isLoaded());
    const auto found = host.presets();
    const auto entry = found.find ("Default");
    ASSERT_NE (entry, found.end());

    // Every parameter away from its default, so that an entry that reset the settings would move each one.
    BrevaneAudioProcessor processor;
    auto silence = Signals::silence (2, blockSize);
    // A default of 0.5 gives 0.0, and a default of 0.0 gives 1.0.
    for (auto* parameter : processor.getParameters())
    {
        const auto& ranged = dynamic_cast<juce::RangedAudioParameter&> (*parameter);
        host.setParameter (lv2ParameterUri (ranged.paramID),
                           ranged.convertFrom0to1 (farFrom (ranged.getDefaultValue())));
    }
    host.process (silence);
    host.takeReportedParameters();

    ASSERT_TRUE (host.restorePreset (entry->second));
    host.process (silence);
    // Collects the URIs reported after loading the entry; an empty list means it moved nothing.
    juce::StringArray moved;
    for (const auto& [uri, value] : host.takeReportedParameters())
        moved.add (uri);

    // The plug-in reports each parameter a preset moves (the test above); this entry moves none.
    EXPECT_EQ (moved, juce::StringArray());
}
