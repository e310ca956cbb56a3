#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <vector>

/** A factory preset as presets/FactoryPresets.json holds it: a name, a sentence about it, and every parameter's
    value written as the plug-in shows it. The build writes the LV2 and VST3 presets from the table, and the plug-in
    carries the same table for its own preset list. */
struct FactoryPreset
{
    juce::String name;
    juce::String comment;
    /** Text of each parameter, by parameter ID. */
    std::map<juce::String, juce::String> texts;
};

namespace FactoryPresetTable
{
/** Reads the table's text: a list of presets, each with a unique name, a comment and texts. An error names the
    preset and the field that is wrong. */
juce::Result parse (const juce::String& json, std::vector<FactoryPreset>& presets);

/** Reads the table from a file; an error also names the file. */
juce::Result read (const juce::File& table, std::vector<FactoryPreset>& presets);

/** Gives every parameter of the processor the preset's value. Fails unless the preset names each of the
    processor's parameters exactly once and each text is what the parameter shows for the value it sets, so the
    table always reads as the plug-in does. */
juce::Result apply (const FactoryPreset& preset, juce::AudioProcessor& processor);
} // namespace FactoryPresetTable
