#pragma once

#include <JuceHeader.h>

/** The preset a saved state names, and whether the settings had moved away from it when the state was saved. It
    only names: the values alone decide the sound. */
struct PresetMark
{
    juce::String name;
    bool changed = false;
};
