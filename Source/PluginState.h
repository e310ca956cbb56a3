#pragma once

#include <JuceHeader.h>

/** The state a host saves with its project: the parameter tree's values in JUCE's binary XML wrapper. */
namespace PluginState
{
/** The parameter tree's type, and the root tag of a saved document. */
inline constexpr auto treeType = "Params";

void save (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination);

/** Takes the values of a saved block. A block that is not such a state changes nothing; a parameter the block
    does not mention keeps its value, and one whose value is missing or not a number takes its default. */
void restore (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes);
} // namespace PluginState
