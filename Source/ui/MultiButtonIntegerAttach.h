#pragma once

#include <JuceHeader.h>

/** Binds toggle buttons to an integer parameter as one radio group: button k stands for value k. */
class MultiButtonIntegerAttach
{
public:
    /** The buttons must outlive this object. */
    MultiButtonIntegerAttach (juce::RangedAudioParameter& parameter, const std::vector<juce::ToggleButton*>& buttons);

private:
    void showSelected (size_t index);
    size_t indexFor (float value) const;

    VH::HeldValueAttachment attachment;
    std::vector<juce::ToggleButton*> buttons;

    JUCE_DECLARE_NON_COPYABLE (MultiButtonIntegerAttach)
};
