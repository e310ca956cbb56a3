namespace VH
{
SimpleDropdownLook::SimpleDropdownLook (Style styleToUse,
                                        const juce::Justification& justificationOfItems,
                                        bool shouldDrawArrow)
    : arrowsPath (PathDatas::makePath (PathDatas::arrows)),
      style (styleToUse),
      drawArrow (shouldDrawArrow),
      itemJustification (justificationOfItems)
{
}

SimpleDropdownLook::~SimpleDropdownLook() {}

void SimpleDropdownLook::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto width = static_cast<float> (box.getWidth());
    const auto height = static_cast<float> (box.getHeight());
    const auto corner = height / cornerRatio;

    lastBoxWidth = box.getWidth();
    lineThickness = height / outlineRatio;

    if (style == Style::filled)
    {
        g.setColour (backgroundColour);
        g.fillRoundedRectangle (0.0f, 0.0f, width, height, corner);
    }
    else
    {
        const auto half = lineThickness * 0.5f;
        g.setColour (foregroundColour);
        g.drawRoundedRectangle (half, half, juce::jmax (0.0f, width - lineThickness),
                                juce::jmax (0.0f, height - lineThickness), corner, lineThickness);
    }

    if (drawArrow)
    {
        const auto zone = juce::jmin (width, width / arrowZoneRatio);
        const auto arrowWidth = zone / arrowWidthRatio;
        const auto arrowHeight = height / arrowHeightRatio;

        auto arrows = arrowsPath;
        fitPathInto (arrows, { width - zone + (zone - arrowWidth) * 0.5f, (height - arrowHeight) * 0.5f, arrowWidth,
                               arrowHeight });
        g.setColour (foregroundColour);
        g.fillPath (arrows);
    }

    // The selected item's text, drawn by the box's label, follows the look's colour.
    box.setColour (juce::ComboBox::textColourId, foregroundColour);
}

void SimpleDropdownLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    const auto width = box.getWidth();
    const auto margin = static_cast<int> (static_cast<float> (width) / labelMarginRatio);
    textInset = static_cast<int> (static_cast<float> (width) / textInsetRatio);

    label.setBounds (margin, 0, juce::jmax (0, width - 2 * margin), juce::jmax (0, box.getHeight()));
    label.setJustificationType (juce::Justification::left);
    label.setFont (boxFont);
    label.setBorderSize ({ 0, 0, 0, 0 });
}

juce::PopupMenu::Options SimpleDropdownLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (box.getWidth())
        .withStandardItemHeight (static_cast<int> (static_cast<float> (box.getHeight()) / 0.9f))
        .withPreferredPopupDirection (popupDirection);
}

void SimpleDropdownLook::drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox& box, juce::Label& label)
{
    // The label shows the placeholder itself, in the same colour and font as a selected item.
    label.setText (box.getTextWhenNothingSelected(), juce::dontSendNotification);
}

void SimpleDropdownLook::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.fillAll (backgroundColour);
    g.setColour (foregroundColour);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height)),
                lineThickness);
}

void SimpleDropdownLook::drawPopupMenuItem (juce::Graphics& g,
                                            const juce::Rectangle<int>& area,
                                            bool,
                                            bool,
                                            bool isHighlighted,
                                            bool,
                                            bool hasSubMenu,
                                            const juce::String& text,
                                            const juce::String&,
                                            const juce::Drawable*,
                                            const juce::Colour*)
{
    const auto width = static_cast<float> (area.getWidth());
    const auto height = static_cast<float> (area.getHeight());

    auto shownText = text;
    fitTextToWidth (static_cast<int> (width * 0.85f), menuFont, shownText);

    // Highlighting shows only as a slightly larger font.
    g.setColour (foregroundColour);
    g.setFont (isHighlighted ? menuFont.withHeight (menuFont.getHeight() * 1.1f) : menuFont);
    g.drawSingleLineText (shownText, area.getX() + textInset, area.getY() + static_cast<int> (height / 1.45f),
                          itemJustification);

    if (hasSubMenu)
    {
        const auto zone = juce::jmin (width, width / 7.0f);
        const auto arrowHeight = height / (isHighlighted ? 2.4f : 2.2f);

        auto arrow = PathDatas::makePath (PathDatas::menuArrow);
        fitPathInto (arrow, { static_cast<float> (area.getX()) + width - zone,
                              static_cast<float> (area.getY()) + (height - arrowHeight) * 0.5f, zone, arrowHeight });
        g.fillPath (arrow);
    }
}

void SimpleDropdownLook::getIdealPopupMenuItemSizeWithOptions (const juce::String&,
                                                               bool,
                                                               int standardMenuItemHeight,
                                                               int& idealWidth,
                                                               int& idealHeight,
                                                               const juce::PopupMenu::Options& options)
{
    idealHeight = standardMenuItemHeight;

    if (options.getMinimumWidth() == 0)
        idealWidth = lastBoxWidth;
}

void SimpleDropdownLook::fitTextToWidth (int maxWidth, const juce::Font& font, juce::String& text)
{
    const juce::String ellipsis ("...");
    const auto widthOf = [&font] (const juce::String& candidate)
    { return static_cast<int> (std::ceil (Compat::getStringWidth (font, candidate))); };

    const auto original = text;

    for (auto keep = original.length() - 3; widthOf (text) > maxWidth; --keep)
    {
        // Not even the dots fit: show nothing rather than overflow.
        if (keep < 0 && text == ellipsis)
        {
            text.clear();
            return;
        }

        text = keep > 0 ? original.substring (0, keep) + ellipsis : ellipsis;
    }
}
} // namespace VH
