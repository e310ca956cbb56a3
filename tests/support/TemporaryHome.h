#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Points HOME at a fresh empty folder for its lifetime, and unsets XDG_DATA_HOME, so that the preferences file and
    the presets of the tests are never a real user's. Each folder has a unique name, so test processes running side
    by side never share one. */
class TemporaryHome
{
public:
    TemporaryHome()
    {
        folder.createDirectory();
        setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        unsetenv ("XDG_DATA_HOME");
    }

    ~TemporaryHome()
    {
        restore ("HOME", previousHome);
        restore ("XDG_DATA_HOME", previousDataHome);
        folder.deleteRecursively();
    }

    /** Where the preferences file lives under this home. */
    juce::File preferencesFile() const { return folder.getChildFile ("Varnhold").getChildFile ("Brevane.preferences"); }

    /** Where the user's presets live under this home, XDG_DATA_HOME being unset. */
    juce::File presetsFolder() const { return folder.getChildFile (".local/share/Varnhold/Brevane/Presets"); }

    const juce::File folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                  .getChildFile ("BrevaneTestHome-" + juce::Uuid().toString());

private:
    static void restore (const char* name, const juce::String& value)
    {
        if (value.isNotEmpty())
            setenv (name, value.toRawUTF8(), 1);
        else
            unsetenv (name);
    }

    const juce::String previousHome = juce::SystemStats::getEnvironmentVariable ("HOME", {});
    const juce::String previousDataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
};
