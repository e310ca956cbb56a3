#pragma once

namespace VH
{
/** An icon button: a vector icon fitted into the button, alone, on a rounded box, or outlined.
    Its owner loads `iconPath` once and copies the theme's colours in before it paints. */
class SimplePathButtonLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        iconOnly,
        boxed,
        outlinedIcon
    };

    explicit SimplePathButtonLook (Style style);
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
    /** Icon fill when off and when on. */
    std::array<juce::Colour, 2> iconColours { juce::Colour (0xfff1f1f1), juce::Colour (0xff292929) };
    /** Box outline (boxed) or icon stroke (outlinedIcon). */
    juce::Colour outlineColour { 0xff292929 };
    /** Box fill when off and when on (boxed only). */
    std::array<juce::Colour, 2> backgroundColours { juce::Colour (0xffbebebe), juce::Colour (0xfff24f4f) };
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
};
} // namespace VH
