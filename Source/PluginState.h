#pragma once

#include "presets/PresetMark.h"

#include <JuceHeader.h>

/** The state a host saves with its project: the parameter tree's values in JUCE's binary XML wrapper, and the name of
    the preset last chosen when there is one. */
namespace PluginState
{
/** The parameter tree's type, and the root tag of a saved document. */
inline constexpr auto treeType = "Params";

/** What a saved block holds: each parameter's value in the block's order (none when missing or not a finite
    number) and the preset it names. */
struct Contents
{
    std::vector<std::pair<juce::String, std::optional<float>>> values;
    PresetMark preset;
};

/** Writes the values; a mark with a name is kept beside them. Without one the block is exactly what every earlier
    version wrote. */
void save (juce::AudioProcessorValueTreeState& parameters,
           juce::MemoryBlock& destination,
           const PresetMark& preset = {});

/** What a block holds, or nothing when it is not such a state (damaged, cut short, or another document). */
std::optional<Contents> read (const void* data, int sizeInBytes);

/** Takes the values of a saved block and returns the preset it names. A block that is not such a state changes
    nothing and returns nothing; a parameter the block does not mention keeps its value, and one whose value is
    missing or not a number takes its default. */
std::optional<PresetMark> restore (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);
} // namespace PluginState
