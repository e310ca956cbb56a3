#pragma once

#include "PresetLibrary.h"
#include "PresetMark.h"

/** The preset last chosen in one instance and the settings it left, so that the window can tell when they have moved
    away from it and the project's state can name it. Used on the message thread and on the threads a host saves
    and restores state on, never on the audio thread. */
class ChosenPreset
{
public:
    explicit ChosenPreset (juce::AudioProcessor& processor);

    /** Sets every parameter but the kept ones to the preset's value, each as a gesture of its own so that hosts
        record it for undo and automation, and remembers the preset with the settings that result. */
    void choose (const juce::String& name, const PresetValues& values, const juce::StringArray& keptParameterIDs);

    /** Remembers the current settings under this name, as when they have just been saved as a preset. */
    void nameCurrentSettings (const juce::String& name);

    void clear();

    juce::String getName() const;

    /** Whether a parameter has moved away from the preset since it was chosen; false when none is. */
    bool isChanged() const;

    /** What the project's state keeps of the choice. */
    PresetMark mark() const;

    /** Takes the choice a restored state names, after its values have been restored. A name no preset could have
        is dropped. */
    void restore (const PresetMark& mark);

private:
    std::vector<float> currentValues() const;

    juce::AudioProcessor& processor;
    juce::CriticalSection lock;
    juce::String name;
    /** Each parameter's normalised value, in the processor's order; none when the settings are known to have moved
        away, as a restored state may say. */
    std::optional<std::vector<float>> values;

    JUCE_DECLARE_NON_COPYABLE (ChosenPreset)
};
