namespace VH
{
SimpleButtonLook::SimpleButtonLook (Style styleToUse, bool useComponentIdAsLabel)
    : style (styleToUse), useComponentIdAsText (useComponentIdAsLabel)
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
    const auto height = static_cast<float> (button.getHeight());
    const auto thickness = height / outlineRatio;
    const auto corner = height / cornerRatio;
    const auto box = button.getLocalBounds().toFloat().reduced (thickness * 0.5f);

    g.setColour (on ? onColour : (style == Style::solid ? textColour : backgroundColour));
    g.fillRoundedRectangle (box, corner);

    if (style == Style::outlined)
    {
        g.setColour (textColour);
        g.drawRoundedRectangle (box, corner, thickness);
    }

    g.setColour (on || style == Style::solid ? backgroundColour : textColour);
    g.setFont (font);
    g.drawText (useComponentIdAsText ? button.getComponentID() : text, box, juce::Justification::centred, true);
}
} // namespace VH
