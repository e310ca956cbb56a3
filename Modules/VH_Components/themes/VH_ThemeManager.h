#pragma once

namespace VH::ThemeManager
{
/** A named set of the four colours every part of the interface draws with. */
struct Theme
{
    juce::String name;
    juce::Colour background;
    juce::Colour text;
    juce::Colour dimmed;
    juce::Colour accent;
};
} // namespace VH::ThemeManager
