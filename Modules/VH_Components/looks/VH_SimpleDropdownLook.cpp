/*
 * Draws combo boxes and their pop-up menus from one Layout, which layoutFor computes from a box's
 * size and the public ratios. The menu callbacks find the box again through the options' target
 * component, which getOptionsForComboBoxPopupMenu sets. drawComboBox paints only the frame and
 * arrows and sets the text colour. The box's own label, placed and styled by positionComboBoxText,
 * shows both the selected item and the placeholder.
 */
namespace VH
{
SimpleDropdownLook::SimpleDropdownLook (const ThemeList& themesToDrawWith,
                                        Style styleToUse,
                                        const juce::Justification& justificationOfItems,
                                        bool shouldDrawArrow)
    : arrowsPath (PathDatas::makePath (PathDatas::arrows)),
      style (styleToUse),
      drawArrow (shouldDrawArrow),
      itemJustification (justificationOfItems),
      themes (themesToDrawWith)
{
}

SimpleDropdownLook::~SimpleDropdownLook() {}

SimpleDropdownLook::Layout SimpleDropdownLook::layoutFor (int boxWidth, int boxHeight) const
{
    const auto width = static_cast<float> (boxWidth);
    const auto height = static_cast<float> (boxHeight);
    // A box of 140 x 37 gives an arrow zone of 20, an arrow 4 x 20 and a margin of 14. It also
    // gives a line of 4.625 and a corner of 7.4, an arrow area at (128, 8.5), a label 112 wide
    // from x 14, and a text inset of 14. The jmin caps the zone at the box width when the ratio is
    // below 1.
    const auto zone = juce::jmin (width, width / ratios.arrowZone);
    const auto arrowWidth = zone / ratios.arrowWidth;
    const auto arrowHeight = height / ratios.arrowHeight;
    const auto margin = static_cast<int> (width / ratios.labelMargin);

    Layout layout;
    layout.lineThickness = height / ratios.outline;
    layout.cornerSize = height / ratios.corner;
    layout.arrowArea = { width - zone + (zone - arrowWidth) * 0.5f, (height - arrowHeight) * 0.5f, arrowWidth,
                         arrowHeight };
    // jmax keeps a negative height from giving the label a negative size.
    layout.labelBounds = juce::Rectangle<int> (boxWidth, juce::jmax (0, boxHeight)).reduced (margin, 0);
    layout.textInset = static_cast<int> (width / ratios.textInset);
    return layout;
}

SimpleDropdownLook::Layout SimpleDropdownLook::layoutFor (const juce::PopupMenu::Options& options) const
{
    const auto* box = options.getTargetComponent();
    // Without a target box every field stays at zero, so the menu has no border line and no text
    // inset.
    return box != nullptr ? layoutFor (box->getWidth(), box->getHeight()) : Layout {};
}

void SimpleDropdownLook::drawComboBox (juce::Graphics& g, int, int, bool, int, int, int, int, juce::ComboBox& box)
{
    const auto width = static_cast<float> (box.getWidth());
    const auto height = static_cast<float> (box.getHeight());
    const auto layout = layoutFor (box.getWidth(), box.getHeight());
    const auto thickness = layout.lineThickness;
    const auto& theme = themes.getCurrentTheme().colours;

    // The filled style has no outline; the outlined style insets its stroke by half its thickness
    // so it is not clipped at the edges.
    if (style == Style::filled)
    {
        g.setColour (theme.dimmed);
        g.fillRoundedRectangle (0.0f, 0.0f, width, height, layout.cornerSize);
    }
    else
    {
        g.setColour (theme.text);
        g.drawRoundedRectangle (juce::Rectangle<float> (width, height).reduced (thickness * 0.5f), layout.cornerSize,
                                thickness);
    }

    if (drawArrow)
    {
        // A copy is fitted each time, because fitPathInto changes the path in place and the stored
        // icon must keep its own bounds.
        auto arrows = arrowsPath;
        fitPathInto (arrows, layout.arrowArea);
        g.setColour (theme.text);
        g.fillPath (arrows);
    }

    // The selected item's text, drawn by the box's label, follows the theme's.
    box.setColour (juce::ComboBox::textColourId, theme.text);
}

void SimpleDropdownLook::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // A zero border leaves the layout's side margins as the only inset of the label text.
    label.setBounds (layoutFor (box.getWidth(), box.getHeight()).labelBounds);
    label.setJustificationType (juce::Justification::left);
    label.setFont (boxFont);
    label.setBorderSize ({ 0, 0, 0, 0 });
}

// The pop-up is at least as wide as the box and keeps the selected item scrolled into view. Its
// standard item height is the box height / 0.9, so a 37-high box gives items 41 high.
juce::PopupMenu::Options SimpleDropdownLook::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    return juce::PopupMenu::Options()
        .withTargetComponent (&box)
        .withItemThatMustBeVisible (box.getSelectedId())
        .withMinimumWidth (box.getWidth())
        .withStandardItemHeight (static_cast<int> (static_cast<float> (box.getHeight()) / 0.9f))
        .withPreferredPopupDirection (popupDirection);
}

// Nothing is painted here; setting the label's text without notification keeps the box's listeners
// from firing.
void SimpleDropdownLook::drawComboBoxTextWhenNothingSelected (juce::Graphics&, juce::ComboBox& box, juce::Label& label)
{
    // The label shows the placeholder itself, in the same colour and font as a selected item.
    label.setText (box.getTextWhenNothingSelected(), juce::dontSendNotification);
}

void SimpleDropdownLook::drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                                             int width,
                                                             int height,
                                                             const juce::PopupMenu::Options& options)
{
    const auto& theme = themes.getCurrentTheme().colours;
    // The border thickness comes from the box the menu was opened from, and drawRect keeps the
    // stroke inside the menu's bounds.
    g.fillAll (theme.background);
    g.setColour (theme.text);
    g.drawRect (juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (height)),
                layoutFor (options).lineThickness);
}

void SimpleDropdownLook::drawPopupMenuItemWithOptions (juce::Graphics& g,
                                                       const juce::Rectangle<int>& area,
                                                       bool isHighlighted,
                                                       const juce::PopupMenu::Item& item,
                                                       const juce::PopupMenu::Options& options)
{
    const auto width = static_cast<float> (area.getWidth());
    const auto height = static_cast<float> (area.getHeight());

    auto shownText = item.text;
    // Elided to 85% of the item width, which leaves room for the sub-menu arrow in the right
    // seventh.
    fitTextToWidth (static_cast<int> (width * 0.85f), menuFont, shownText);

    // Highlighting shows only as a slightly larger font.
    g.setColour (themes.getCurrentTheme().colours.text);
    g.setFont (isHighlighted ? menuFont.withHeight (menuFont.getHeight() * 1.1f) : menuFont);
    // The baseline sits at height / 1.45 below the item top (28 for a 41-high item).
    // itemJustification places the text relative to the inset point.
    g.drawSingleLineText (shownText, area.getX() + layoutFor (options).textInset,
                          area.getY() + static_cast<int> (height / 1.45f), itemJustification);

    // As JUCE decides it: an empty sub-menu counts only under an item without an ID.
    const auto hasSubMenu = item.subMenu != nullptr && (item.itemID == 0 || item.subMenu->getNumItems() > 0);

    // The arrow is fitted into the item's right seventh, height / 2.2 tall, or height / 2.4 when
    // highlighted, and centred vertically.
    if (hasSubMenu)
    {
        const auto zone = juce::jmin (width, width / 7.0f);
        const auto arrowHeight = height / (isHighlighted ? 2.4f : 2.2f);

        auto arrow = PathDatas::makePath (PathDatas::menuArrow);
        fitPathInto (arrow, { static_cast<float> (area.getX()) + width - zone,
                              static_cast<float> (area.getY()) + (height - arrowHeight) * 0.5f, zone, arrowHeight });
        // Filled in the text colour set for the item's text above.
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
    // Every item takes the standard height from the options. The width is only set when no minimum
    // width was given; otherwise idealWidth is left unchanged.
    idealHeight = standardMenuItemHeight;

    // Without a minimum width the menu is as wide as its box.
    if (options.getMinimumWidth() == 0)
        idealWidth = options.getTargetComponent() != nullptr ? options.getTargetComponent()->getWidth() : 0;
}

void SimpleDropdownLook::fitTextToWidth (int maxWidth, const juce::Font& font, juce::String& text)
{
    const juce::String ellipsis ("...");
    const auto widthOf = [&font] (const juce::String& candidate)
    { return static_cast<int> (std::ceil (Compat::getStringWidth (font, candidate))); };

    const auto original = text;

    // The loop runs only while the text is too wide. For "Oscillator" it tries "Oscilla...", then
    // "Oscill...", down to "..." when keep reaches 0. When keep passes below 0 and "..." is still
    // too wide, the text is cleared. A text of two characters starts with keep at -1, so it goes
    // straight to "...".
    for (auto keep = original.length() - 3; widthOf (text) > maxWidth; --keep)
    {
        // Not even the dots fit: show nothing rather than overflow.
        if (keep < 0 && text == ellipsis)
        {
            text.clear();
            return;
        }

        // Each candidate is cut from the original, so the dots are never counted as characters to
        // keep.
        text = keep > 0 ? original.substring (0, keep) + ellipsis : ellipsis;
    }
}
} // namespace VH
