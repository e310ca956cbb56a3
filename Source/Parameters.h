#pragma once

#include <JuceHeader.h>

/** The eleven parameter IDs: the vocabulary shared by the engine, the editor and saved projects. */
namespace ParamIDs
{
inline constexpr auto x = "x";
inline constexpr auto y = "y";
inline constexpr auto rvrb = "rvrb";
inline constexpr auto damp = "damp";
inline constexpr auto clean = "clean";
inline constexpr auto size = "size";
inline constexpr auto reverbMode = "reverbMode";
inline constexpr auto mix = "mix";
inline constexpr auto output = "output";
inline constexpr auto bypassAll = "bypassAll";
inline constexpr auto dream = "dream";
} // namespace ParamIDs

/** The eleven host parameters, in the order hosts index them, with the engine's defaults. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
