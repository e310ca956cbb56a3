#include "support/FormatRenders.h"

#include <gtest/gtest.h>
#include <iostream>

// A build for another processor, run under the emulator, against the build machine's own build, whose tests ran
// first: the same sound and the same files, bit for bit.
namespace
{
const juce::File buildFolder (BREVANE_BUILD_DIR);
const juce::File hostBuildFolder (BREVANE_HOST_BUILD_DIR);

/** The same file or folder in the build machine's tree. */
juce::File inHostBuild (const juce::File& file)
{
    return hostBuildFolder.getChildFile (file.getRelativePathFrom (buildFolder));
}
} // namespace

TEST (CrossBuild, Lv2SoundsBitForBitLikeTheBuildMachinesVst3)
{
    for (const auto& c : FormatRenders::cases)
    {
        const auto reference = inHostBuild (juce::File (BREVANE_VST3_RENDERS)).getChildFile (c.file);
        const auto fromVst3 = FormatRenders::load (reference);
        ASSERT_GT (fromVst3.getNumSamples(), 0)
            << reference.getFullPathName() << ": run the build machine's tests first";

        const auto fromLv2 = FormatRenders::throughLv2 (juce::File (BREVANE_LV2_BUNDLE), BREVANE_LV2_URI, c);
        ASSERT_EQ (fromLv2.getNumSamples(), fromVst3.getNumSamples()) << c.name;

        const auto different = FormatRenders::differentSamples (fromLv2, fromVst3);
        std::cout << "LV2 against the build machine's VST3, " << c.name << ": " << 2 * fromVst3.getNumSamples()
                  << " samples compared, " << different << " different\n";
        EXPECT_EQ (different, 0) << c.name;
        EXPECT_GT (Signals::energy (fromLv2, 0, static_cast<int> (FormatRenders::sampleRate) / 2, 4800), 1.0e-6)
            << c.name;
    }
}

// The bundle's Turtle files (JUCE's helper and the preset writer ran under the emulator) and the .vstpreset files.
TEST (CrossBuild, BundleTextAndPresetsAreTheBuildMachinesByteForByte)
{
    const juce::File lv2Bundle (BREVANE_LV2_BUNDLE);
    const juce::File vst3Presets (BREVANE_VST3_PRESETS);
    auto files = lv2Bundle.findChildFiles (juce::File::findFiles, false, "*.ttl");
    files.addArray (vst3Presets.findChildFiles (juce::File::findFiles, false, "*.vstpreset"));
    EXPECT_TRUE (lv2Bundle.getChildFile ("presets.ttl").existsAsFile());
    EXPECT_FALSE (vst3Presets.findChildFiles (juce::File::findFiles, false, "*.vstpreset").isEmpty());

    for (const auto& file : files)
    {
        juce::MemoryBlock here, there;
        ASSERT_TRUE (file.loadFileAsData (here)) << file.getFullPathName();
        ASSERT_TRUE (inHostBuild (file).loadFileAsData (there)) << inHostBuild (file).getFullPathName();
        EXPECT_TRUE (here == there) << file.getRelativePathFrom (buildFolder);
    }
}
