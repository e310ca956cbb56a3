/*
 * Sends plain and toggle buttons through one drawing routine. Text buttons pass their pressed
 * state and toggles their toggle state; hover flags are ignored. Every size follows the button's
 * height, and colours are read from the theme on every draw.
 */
namespace VH
{
SimpleButtonLook::SimpleButtonLook (const ThemeList& themesToDrawWith, Style styleToUse, bool useComponentIdAsLabel)
    : style (styleToUse), useComponentIdAsText (useComponentIdAsLabel), themes (themesToDrawWith)
{
}

SimpleButtonLook::~SimpleButtonLook() {}

void SimpleButtonLook::drawButtonBackground (
    juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool shouldDrawButtonAsDown)
{
    drawButton (g, button, shouldDrawButtonAsDown);
}

void SimpleButtonLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    drawButton (g, button, button.getToggleState());
}

void SimpleButtonLook::drawButton (juce::Graphics& g, juce::Button& button, bool on)
{
    const auto& theme = themes.getCurrentTheme().colours;
    const auto height = static_cast<float> (button.getHeight());
    const auto thickness = height / outlineRatio;
    const auto corner = height / cornerRatio;
    // The box is inset by half the outline so the stroke stays inside the bounds. A height of 40
    // gives a thickness of 5, a corner of 8 and an inset of 2.5.
    const auto box = button.getLocalBounds().toFloat().reduced (thickness * 0.5f);

    g.setColour (on ? theme.accent : (style == Style::solid ? theme.text : theme.background));
    g.fillRoundedRectangle (box, corner);

    if (style == Style::outlined)
    {
        g.setColour (theme.text);
        g.drawRoundedRectangle (box, corner, thickness);
    }

    // The label is background-coloured on a filled box (on, or solid) and text-coloured on a
    // background-coloured one, so it always contrasts with the fill.
    g.setColour (on || style == Style::solid ? theme.background : theme.text);
    g.setFont (font);
    g.drawText (useComponentIdAsText ? button.getComponentID() : text, box, juce::Justification::centred, true);
}
} // namespace VH
