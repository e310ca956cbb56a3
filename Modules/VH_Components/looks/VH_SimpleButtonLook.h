#pragma once

namespace VH
{
/** A text or toggle button drawn as a flat rounded box with a centred label. Its owner copies the theme's
    colours in before it paints; the label is the button's component ID or `text`. */
class SimpleButtonLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        solid,
        outlined
    };

    SimpleButtonLook (Style style, bool useComponentIdAsText);
    ~SimpleButtonLook() override;

    void drawButtonBackground (juce::Graphics& g,
                               juce::Button& button,
                               const juce::Colour& backgroundColourToIgnore,
                               bool shouldDrawButtonAsHighlighted,
                               bool shouldDrawButtonAsDown) override;
    void drawToggleButton (juce::Graphics& g,
                           juce::ToggleButton& button,
                           bool shouldDrawButtonAsHighlighted,
                           bool shouldDrawButtonAsDown) override;

    /** Draws the whole button, label included, in its on or off state. */
    void drawButton (juce::Graphics& g, juce::Button& button, bool on);

    juce::Font font = Compat::makeDefaultFont();
    juce::String text;
    Style style;
    juce::Colour backgroundColour { 0xfff1f1f1 };
    juce::Colour textColour { 0xff0f0b0c };
    /** Fill of a pressed or toggled-on button. */
    juce::Colour onColour { 0xffbd3b3b };
    /** Outline thickness = button height / this. */
    float outlineRatio = 8.0f;
    /** Corner size = button height / this. */
    float cornerRatio = 5.0f;
    bool useComponentIdAsText;
};
} // namespace VH
