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
    const auto width = static_cast<float> (button.getWidth());
    const auto height = static_cast<float> (button.getHeight());
    const auto thickness = height / outlineRatio;
    const auto corner = height / cornerRatio;
    const juce::Rectangle<float> box { thickness * 0.5f, thickness * 0.5f, juce::jmax (0.0f, width - thickness),
                                       juce::jmax (0.0f, height - thickness) };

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
