#pragma once

namespace VH
{
/** An icon button: a vector icon fitted into the button, alone, on a rounded box, or outlined, in the current
    theme's colours. Its owner loads `iconPath` once. */
class SimplePathButtonLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        /** The icon in the text colour, the accent when on. */
        iconOnly,
        /** The same icon on a box of the background colour (dimmed when on) with a text-coloured outline. */
        boxed,
        /** A hollow icon: filled with the background colour (the accent when on), outlined in the text colour. */
        outlinedIcon
    };

    SimplePathButtonLook (const ThemeList& themes, Style style);
    ~SimplePathButtonLook() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColourToIgnore,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g,
                           juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** Draws the box (if any) and the icon into `bounds`; when on, the icon is scaled by `scale` as well. */
    void drawButton (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, float scale);

    /** The icon; a copy is fitted to the button on every draw, so its own coordinates never matter. */
    juce::Path iconPath;
    /** Icon scale while a button is held down. */
    float pressedScale = 1.0f;
    /** Icon size as a proportion of the button area. */
    float iconScale = 1.0f;
    /** Box outline thickness = height / this. */
    float outlineRatio = 8.0f;
    /** Box corner size = height / this. */
    float cornerRatio = 5.0f;
    /** Icon stroke width = height / this (outlinedIcon only). */
    float strokeRatio = 5.0f;
    Style style;

private:
    const ThemeList& themes;
};
} // namespace VH
