#pragma once

#include "FactoryPresetTable.h"

#include <JuceHeader.h>

/** What a preset sets: each parameter's normalised value, by parameter ID. */
using PresetValues = std::map<juce::String, float>;

/** One of the user's presets as its folder holds it. */
struct UserPreset
{
    juce::String name;
    juce::File file;
    /** A file that cannot be read or holds no complete setting: listed, never loaded. */
    bool unavailable = false;
};

/** The presets a user can choose: the factory table compiled into the plug-in, and the user's own presets, one file
    each in a folder that every format and instance shares. A preset file holds exactly the block a processor saves
    for a host, without a preset's name; its name is the file's. */
class PresetLibrary
{
public:
    static constexpr auto fileExtension = ".brevanepreset";
    static constexpr int maximumNameLength = 60;

    /** The folder of the user's presets: on Linux "Varnhold/Brevane/Presets" in $XDG_DATA_HOME, or in
        ~/.local/share when that is unset or not an absolute path. It is made when a preset is first saved. */
    static juce::File userFolder();

    /** Why a name cannot name a preset (empty, too long, a dot at either end, or a character no file name can
        hold or nobody can see), or nothing when it can. The name is taken as it stands, untrimmed. */
    static juce::Result checkNameForm (const juce::String& name);

    explicit PresetLibrary (juce::AudioProcessor& processor);

    const std::vector<FactoryPreset>& getFactoryPresets() const { return factoryPresets; }

    /** The user's presets as the folder holds them now, sorted by name as people read numbers in names. */
    std::vector<UserPreset> findUserPresets() const;

    /** The file a user preset of this name has, whether or not it exists. */
    juce::File userPresetFile (const juce::String& name) const;

    /** Why a name typed for a new user preset cannot be used: its form, or that a factory preset has it. */
    juce::Result checkNewName (const juce::String& name) const;

    /** A factory preset's values, every text read as the parameter reads it. */
    PresetValues valuesOf (const FactoryPreset& preset) const;

    /** The values a user's preset file holds. Fails, with a message that names the preset, when the file cannot be
        read or is not a complete, finite setting of every parameter; the file is left as it is. */
    juce::Result load (const juce::File& file, PresetValues& values) const;

    /** Stores a saved state block as the user preset of this name, replacing one of the same name. The block is
        written to a file of its own in the folder and then renamed, so a preset file is never seen half written.
        Fails with a message when the folder or the file cannot be written; nothing is left behind then. */
    juce::Result save (const juce::String& name, const juce::MemoryBlock& state) const;

    /** Deletes the file of one user preset. */
    juce::Result remove (const UserPreset& preset) const;

private:
    juce::AudioProcessor& processor;
    std::vector<FactoryPreset> factoryPresets;
};
