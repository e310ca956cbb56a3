/*
 * Draws icon buttons for both plain and toggle buttons through one routine, drawButton. A plain
 * button counts as on while it is held down, and its icon is then sized by pressedScale. A toggle
 * button counts as on while it is toggled, and its icon keeps its size. Colours are read from the
 * theme list on every draw, so a theme change shows at the next repaint.
 */
namespace VH
{
SimplePathButtonLook::SimplePathButtonLook (const ThemeList& themesToDrawWith, Style styleToUse)
    : style (styleToUse), themes (themesToDrawWith)
{
}

SimplePathButtonLook::~SimplePathButtonLook() {}

void SimplePathButtonLook::drawButtonBackground (
    juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool shouldDrawButtonAsDown)
{
    // Being held down is the only state used here; the highlight flag and JUCE's suggested
    // background colour are ignored.
    drawButton (g, button.getLocalBounds().toFloat(), shouldDrawButtonAsDown, pressedScale);
}

void SimplePathButtonLook::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool, bool)
{
    // Scale 1 keeps a toggled icon at its normal size, so only the colours tell on from off.
    drawButton (g, button.getLocalBounds().toFloat(), button.getToggleState(), 1.0f);
}

void SimplePathButtonLook::drawButton (juce::Graphics& g, juce::Rectangle<float> bounds, bool on, float scale)
{
    const auto& theme = themes.getCurrentTheme().colours;

    if (style == Style::boxed)
    {
        // Outline and corner both follow the height: with the default ratios 8 and 5, a 40 px tall
        // button gets a 5 px outline and 8 px corners.
        const auto thickness = bounds.getHeight() / outlineRatio;
        const auto corner = bounds.getHeight() / cornerRatio;
        // A stroke is centred on its edge, so shrinking by half its thickness keeps the whole
        // outline inside the button.
        bounds = bounds.reduced (thickness * 0.5f);

        g.setColour (on ? theme.dimmed : theme.background);
        g.fillRoundedRectangle (bounds, corner);
        g.setColour (theme.text);
        g.drawRoundedRectangle (bounds, corner, thickness);
    }

    const auto strokeWidth = bounds.getHeight() / strokeRatio;

    // Insets by half the stroke for the same reason, so the icon's outline is not clipped at the
    // button's edges.
    if (style == Style::outlinedIcon)
        bounds = bounds.reduced (strokeWidth * 0.5f);

    // When on, scale multiplies the icon size: with iconScale 0.6 and pressedScale 0.9, a held
    // button's icon spans 54% of each side, centred.
    const auto iconSize = (on ? scale : 1.0f) * iconScale;
    const auto target = bounds.withSizeKeepingCentre (bounds.getWidth() * iconSize, bounds.getHeight() * iconSize);

    // A fitted copy: the look stays as it was, so it may draw any number of buttons of any size.
    auto icon = iconPath;
    fitPathInto (icon, target);

    g.setColour (on ? theme.accent : (style == Style::outlinedIcon ? theme.background : theme.text));
    g.fillPath (icon);

    if (style == Style::outlinedIcon)
    {
        g.setColour (theme.text);
        // Stroked after the fill so the outline lies over the fill's edge.
        g.strokePath (icon,
                      juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}
} // namespace VH
