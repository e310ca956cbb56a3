/*
 * Covers its whole area with a veil and draws a panel inset from its edges by fractions of its
 * size; a click outside the panel hides it. Subclasses set cornerRadius and outlineThickness, then
 * call this resized to get panelBounds.
 */
namespace VH
{
OverlayPanel::OverlayPanel (const ThemeList& themesToDrawWith) : themes (themesToDrawWith) {}

void OverlayPanel::show()
{
    setVisible (true);
    setInterceptsMouseClicks (true, true);
}

void OverlayPanel::hide()
{
    setVisible (false);
    setInterceptsMouseClicks (false, false);
}

void OverlayPanel::mouseDown (const juce::MouseEvent& event)
{
    // Clicks on the panel itself are ignored here.
    if (! panelBounds.toFloat().contains (event.position))
        hide();
}

void OverlayPanel::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xbf292929));

    const auto& theme = themes.getCurrentTheme().colours;
    const auto panel = panelBounds.toFloat();
    g.setColour (theme.background);
    g.fillRoundedRectangle (panel, cornerRadius);
    g.setColour (theme.dimmed);
    g.drawRoundedRectangle (panel, cornerRadius, outlineThickness);
}

void OverlayPanel::resized()
{
    const auto x = static_cast<int> (static_cast<float> (getWidth()) / widthDivisor);
    // For an 840 x 400 overlay, the defaults give margins of 40 and 100 and a panel of 760 x 200.
    const auto y = static_cast<int> (static_cast<float> (getHeight()) / heightDivisor);
    panelBounds = getLocalBounds().reduced (x, y);
}
} // namespace VH
