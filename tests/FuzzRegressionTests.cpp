/*
 * Replays each fuzz target's inputs as an ordinary test. The first test pairs the target list with
 * the corpus folders both ways. The second loads every file under corpus and regressions for each
 * target and passes its bytes to that target's check. A non-empty string from the check fails the
 * test, naming the folder, target and file.
 */
#include "FuzzChecks.h"

#include <gtest/gtest.h>

// The fuzz targets' seeds and every input that once broke a check, replayed through the same checks on every
// run of the suite, sanitizers or not.
namespace
{
const juce::File fuzzFolder (BREVANE_FUZZ_DIR);

// Lists only the files directly in folder/target; subfolders are not searched.
juce::Array<juce::File> inputsIn (const juce::String& folder, const char* target)
{
    return fuzzFolder.getChildFile (folder).getChildFile (target).findChildFiles (juce::File::findFiles, false);
}

TEST (FuzzRegressions, EveryTargetHasSeedsAndEverySeedFolderATarget)
{
    for (const auto& target : FuzzChecks::targets)
        EXPECT_FALSE (inputsIn ("corpus", target.name).isEmpty()) << target.name;

    // Runs the check in reverse: a seed folder named after no target would never be replayed
    // below.
    for (const auto& folder : fuzzFolder.getChildFile ("corpus").findChildFiles (juce::File::findDirectories, false))
        EXPECT_TRUE (std::any_of (std::begin (FuzzChecks::targets), std::end (FuzzChecks::targets),
                                  [&folder] (const auto& target) { return folder.getFileName() == target.name; }))
            << folder.getFileName();
}

TEST (FuzzRegressions, SeedsAndKeptInputsPassTheirChecks)
{
    for (const auto& target : FuzzChecks::targets)
    {
        for (const auto* folder : { "corpus", "regressions" })
        {
            for (const auto& input : inputsIn (folder, target.name))
            {
                juce::MemoryBlock bytes;
                ASSERT_TRUE (input.loadFileAsData (bytes)) << input.getFullPathName();

                // The check returns an empty string for a passing input; EXPECT rather than ASSERT
                // keeps one failure from hiding the rest.
                const auto problem = target.check (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
                EXPECT_TRUE (problem.isEmpty())
                    << folder << "/" << target.name << "/" << input.getFileName() << ": " << problem;
            }
        }
    }
}
} // namespace
