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

/** Reads the four stored custom colours into the theme's colour roles; its name is left alone.
    Texts are read as juce::Colour::fromString reads them: "#ff0000" has only six digits, so it is a transparent red. */
void loadCustomColours (PreferencesManager& preferences, Theme& theme);
} // namespace VH::ThemeManager
