#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a fresh empty folder for its lifetime, so that the preferences file of the tests is never a real
    user's file. Each folder has a unique name, so test processes running side by side never share one. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~TemporaryHome()
    {
        if (previousHome.isNotEmpty())
            setenv ("HOME", previousHome.toRawUTF8(), 1);
        else
            unsetenv ("HOME");

        folder.deleteRecursively();
    }

    /** Where the preferences file lives under this home. */
    juce::File preferencesFile() const { return folder.getChildFile ("Varnhold").getChildFile ("Brevane.preferences"); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("BrevaneTestHome-" + juce::Uuid().toString());

private:
    const juce::String previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
};
