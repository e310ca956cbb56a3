/*
 * Builds a panel of colour rows, each bound by reference to one colour of the menu's own
 * ThemeColours. setCustomColours loads those colours and each row's shown code. When a typed code
 * is accepted, the row writes the colour straight into that shared ThemeColours and calls back, so
 * the menu hands all four colours to its owner. A rejected code puts back the row's last valid
 * text. resized lets OverlayPanel place the panel first, then stacks three or four rows inside its
 * margins.
 */
namespace VH
{
namespace
{
    // The label's font height is the row height divided by this; paint uses the same 1.2 for the
    // row name.
    constexpr auto rowNameHeightRatio = 1.2f;

    bool isColourCode (const juce::String& text)
    {
        // Accepts exactly six upper-case hex digits; callers upper-case the text first, so
        // "a1b2c3" passes as "A1B2C3", while five digits or a kept "#" fail.
        return text.length() == 6 && text.containsOnly ("0123456789ABCDEF");
    }
} // namespace

//==============================================================================
CustomThemeMenu::ColourEditor::Layout CustomThemeMenu::ColourEditor::Layout::forSize (float width, float height)
{
    // The swatch is a square on the right, as wide as the row is high; the rest is split between a
    // gap, the name and the code. For a 300 x 40 row: swatch 40, rest 260, gap 20, name 240 / 2.1
    // ≈ 114.3, code ≈ 125.7, swatch inset 40 / 14 ≈ 2.9.
    const auto swatchSide = juce::jmin (width, height);
    const auto rest = width - swatchSide;
    // The gap never exceeds what is left, so a row narrower than it is high gets zero gap, name
    // and code.
    const auto gap = juce::jmin (swatchSide * 0.5f, rest);
    const auto textAndName = rest - gap;
    const auto nameWidth = juce::jmin (textAndName / 2.1f, textAndName);
    const auto swatchInset = height / 14.0f;

    Layout result;
    result.nameArea = { 0.0f, 0.0f, nameWidth, height };
    result.textArea = { nameWidth, 0.0f, textAndName - nameWidth, height };
    result.labelBounds = result.textArea.toNearestInt();
    result.swatchLineThickness = height / 7.0f;
    result.swatchArea = juce::Rectangle<float> (rest, 0.0f, swatchSide, height).reduced (swatchInset);
    return result;
}

CustomThemeMenu::ColourEditor::ColourEditor (const juce::String& rowName,
                                             const ThemeList& themesToDrawWith,
                                             const juce::Font& rowFont,
                                             juce::Colour& targetColour,
                                             std::function<void()> onAcceptedEdit)
    : name (rowName),
      themes (themesToDrawWith),
      textEditorLook (themesToDrawWith),
      label (themesToDrawWith, &ThemeColours::text),
      font (rowFont),
      target (targetColour),
      onChange (std::move (onAcceptedEdit))
{
    setComponentID (rowName);
    label.setComponentID ("Code");
    // No border and a transparent editing outline, so the code looks the same while it is being
    // edited.
    label.setBorderSize ({});
    label.setColour (juce::Label::outlineWhenEditingColourId, juce::Colours::transparentBlack);
    // Editing starts on a single click, not a double click, and losing focus does not discard the
    // typed text.
    label.setEditable (true, false, false);
    label.onTextChange = [this] { acceptEdit(); };
    // The label makes a new text editor for each edit, so the caret look has to be set each time
    // the editor shows.
    label.onEditorShow = [this]
    {
        if (auto* editor = label.getCurrentTextEditor())
            editor->setLookAndFeel (&textEditorLook);
    };
    addAndMakeVisible (label);
}

void CustomThemeMenu::ColourEditor::setLabelValue (const juce::String& colourText)
{
    // Kept as the fallback text that acceptEdit restores after a rejected code.
    lastValidText = "#" + colourText.substring (2).toUpperCase();
    label.setText (lastValidText, juce::dontSendNotification);
}

void CustomThemeMenu::ColourEditor::acceptEdit()
{
    // Every "#" is stripped before the check, so "#1a2b3c" becomes "1A2B3C"; spaces are kept, so a
    // padded code is rejected.
    const auto code = label.getText().removeCharacters ("#").toUpperCase();

    if (isColourCode (code))
    {
        // The "ff" prefix makes every accepted colour fully opaque, whatever alpha the colour had
        // before.
        target = juce::Colour::fromString ("ff" + code);
        lastValidText = "#" + code;
        label.setText (lastValidText, juce::dontSendNotification);
        // Written through the reference before the callback, so the menu's ThemeColours already
        // holds the new colour when its owner is told.
        onChange();
    }
    else
    {
        // Any rejected text, empty included, reverts to the last valid code without a callback.
        label.setText (lastValidText, juce::dontSendNotification);
    }

    // Repaints so the swatch shows the target colour, changed or not.
    repaint();
}

void CustomThemeMenu::ColourEditor::paint (juce::Graphics& g)
{
    g.setColour (themes.getCurrentTheme().colours.text);
    g.setFont (font.withHeight (layout.nameArea.getHeight() / 1.2f));
    g.drawText (name, layout.nameArea, juce::Justification::centredLeft, true);

    // The outline is drawn before the fill, so the swatch colour covers the outline's inner half.
    g.drawEllipse (layout.swatchArea, layout.swatchLineThickness);
    g.setColour (target);
    g.fillEllipse (layout.swatchArea);
}

void CustomThemeMenu::ColourEditor::resized()
{
    layout = Layout::forSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));

    const auto labelFont = font.withHeight (static_cast<float> (layout.labelBounds.getHeight()) / rowNameHeightRatio);

    if (label.getFont() != labelFont)
        label.setFont (labelFont);

    label.setBounds (layout.labelBounds);
}

CustomThemeMenu::ColourEditor::TextEditorLookAndFeel::TextEditorLookAndFeel (const ThemeList& themesToDrawWith)
    : themes (themesToDrawWith)
{
}

juce::CaretComponent*
    CustomThemeMenu::ColourEditor::TextEditorLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    auto* caret = new juce::CaretComponent (keyFocusOwner);
    // The colour is read when the caret is made, so it follows the theme that is current when
    // editing starts; the caller owns the returned caret.
    caret->setColour (juce::CaretComponent::caretColourId, themes.getCurrentTheme().colours.text);
    return caret;
}

//==============================================================================
CustomThemeMenu::CustomThemeMenu (const ThemeList& themesToDrawWith,
                                  float cornerDivisorToUse,
                                  float outlineDivisorToUse,
                                  const juce::Font& font,
                                  std::function<void (const ThemeColours&)> onColoursEdited,
                                  bool shouldShowDimmedRow)
    : OverlayPanel (themesToDrawWith),
      onChange (std::move (onColoursEdited)),
      cornerDivisor (cornerDivisorToUse),
      outlineDivisor (outlineDivisorToUse),
      showDimmedRow (shouldShowDimmedRow),
      backgroundRow ("Bg", themesToDrawWith, font, customColours.background, [this] { onChange (customColours); }),
      textRow ("Text", themesToDrawWith, font, customColours.text, [this] { onChange (customColours); }),
      dimmedRow ("Dimmed", themesToDrawWith, font, customColours.dimmed, [this] { onChange (customColours); }),
      accentRow ("Accent", themesToDrawWith, font, customColours.accent, [this] { onChange (customColours); })
{
    // All four rows become children; the dimmed one is hidden below when it is not wanted, and
    // resized leaves it out.
    for (auto* row : rows())
        addAndMakeVisible (row);

    dimmedRow.setVisible (showDimmedRow);
}

void CustomThemeMenu::setCustomColours (const ThemeColours& colours)
{
    // Each row holds a reference into this member, so this copy is what later edits change and
    // what onChange receives.
    customColours = colours;

    // Eight digits even for a colour stored without alpha, so the row still shows its RGB part.
    const auto argbText = [] (juce::Colour colour)
    { return juce::String::toHexString (static_cast<int> (colour.getARGB())).paddedLeft ('0', 8); };

    backgroundRow.setLabelValue (argbText (colours.background));
    textRow.setLabelValue (argbText (colours.text));
    dimmedRow.setLabelValue (argbText (colours.dimmed));
    accentRow.setLabelValue (argbText (colours.accent));
}

void CustomThemeMenu::resized()
{
    // Corner and outline follow the overlay's height and are set before OverlayPanel::resized,
    // which sizes panelBounds.
    cornerRadius = static_cast<float> (getHeight()) / cornerDivisor;
    outlineThickness = static_cast<float> (getHeight()) / outlineDivisor;
    OverlayPanel::resized();

    auto area =
        panelBounds.reduced (static_cast<int> (static_cast<float> (panelBounds.getWidth()) / horizontalMarginDivisor),
                             static_cast<int> (static_cast<float> (panelBounds.getHeight()) / verticalMarginDivisor));
    // The height is split four ways even when only three rows show, so a row keeps its size either
    // way. With a 240 px area: slots of 60, an inset of 30 at the default divisor 2, so each row
    // is 30 high and starts 15 down its slot.
    const auto rowHeight = area.getHeight() / 4;
    // Each row takes its slot less the inset, centred in the slot.
    const auto inset = static_cast<int> (static_cast<float> (rowHeight) / rowInsetDivisor);

    std::vector<ColourEditor*> laidOut { &backgroundRow, &textRow, &dimmedRow, &accentRow };

    if (! showDimmedRow)
    {
        // Three rows of the same height, centred.
        const auto edge = area.getHeight() / 8;
        area.removeFromTop (edge);
        area.removeFromBottom (edge);
        // Drops the dimmed row, the third entry; with a 240 px area the edges take 30 each,
        // leaving 180 for three 60 px slots.
        laidOut.erase (laidOut.begin() + 2);
    }

    for (auto* row : laidOut)
    {
        const auto slot = area.removeFromTop (rowHeight);
        // jmin keeps the row height from going below zero when the inset is larger than the slot.
        row->setBounds (
            slot.withHeight (slot.getHeight() - juce::jmin (inset, slot.getHeight())).translated (0, inset / 2));
    }
}
} // namespace VH
