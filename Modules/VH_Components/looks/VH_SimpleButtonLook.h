#pragma once

namespace VH
{
/** A text or toggle button drawn as a flat rounded box with a centred label, in the current theme's colours: the
    background with a text-coloured outline and label (solid: text-coloured with a background-coloured label), the
    accent when on. The label is the button's component ID or `text`. */
class SimpleButtonLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        solid,
        outlined
    };

    SimpleButtonLook (const ThemeList& themes, Style style, bool useComponentIdAsText);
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
    /** Outline thickness = button height / this. */
    float outlineRatio = 8.0f;
    /** Corner size = button height / this. */
    float cornerRatio = 5.0f;
    bool useComponentIdAsText;

private:
    const ThemeList& themes;
};
} // namespace VH
