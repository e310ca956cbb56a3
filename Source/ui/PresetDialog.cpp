/*
 * An overlay that asks for a preset name, asks for a confirmation or gives a notice. askForName,
 * askToConfirm and tell each store what the confirm button does in onConfirm, then call open,
 * which sets the message and button text, shows or hides the name field and the cancel button,
 * redoes the layout and shows the panel. Confirm (button or Return) hides the panel and then runs
 * the stored action once; Cancel and Escape only hide it. resized lays out the message, the
 * optional name row and the buttons inside the panelBounds that OverlayPanel::resized sets.
 */
#include "PresetDialog.h"

#include "Fonts.h"
#include "LayoutMaths.h"

using LayoutMaths::toFloat;
using LayoutMaths::trunc;

namespace
{
// The panel has the settings' size, in the middle of the window.
constexpr auto cornerDivisor = 40.0f;
// Both divisors apply to the dialog's height in resized: at 600 px the corner radius is 15 and the
// outline is 8.
constexpr auto outlineDivisor = 75.0f;
// The outlines and corners of the name field and the buttons: their height divided by these.
constexpr auto outlineRatio = 10.0f;
constexpr auto cornerRatio = 5.0f;
} // namespace

PresetDialog::PresetDialog (const VH::ThemeList& themesToDrawWith)
    : OverlayPanel (themesToDrawWith), themes (themesToDrawWith), message (themesToDrawWith, &VH::ThemeColours::text)
{
    message.setComponentID ("Message");
    message.setJustificationType (juce::Justification::centred);
    message.setBorderSize ({});
    addAndMakeVisible (message);

    // The field's box is drawn by the dialog, as the settings' boxes are drawn.
    nameEditor.setComponentID ("Name");
    for (const auto id : { juce::TextEditor::backgroundColourId, juce::TextEditor::outlineColourId,
                           juce::TextEditor::focusedOutlineColourId })
        nameEditor.setColour (id, juce::Colours::transparentBlack);
    // The indents are zero until resized knows the name row's height and centres the text in it.
    nameEditor.setIndents (0, 0);
    nameEditor.setJustification (juce::Justification::centredLeft);
    nameEditor.onReturnKey = [this] { confirm(); };
    // Escape hides the panel without running onConfirm.
    nameEditor.onEscapeKey = [this] { hide(); };
    // Added hidden; only askForName makes it visible through open.
    addChildComponent (nameEditor);

    confirmButton.setComponentID ("Confirm");
    confirmButton.setLookAndFeel (&confirmLook);
    confirmButton.onClick = [this] { confirm(); };
    addAndMakeVisible (confirmButton);

    cancelButton.setComponentID ("Cancel");
    cancelLook.text = "Cancel";
    cancelButton.setLookAndFeel (&cancelLook);
    cancelButton.onClick = [this] { hide(); };
    addAndMakeVisible (cancelButton);
}

PresetDialog::~PresetDialog() {}

void PresetDialog::askForName (const juce::String& prompt,
                               const juce::String& name,
                               std::function<void (const juce::String&)> onName)
{
    // The editor's text is read when the user confirms, not when the question is asked.
    onConfirm = [this, onName = std::move (onName)] { onName (nameEditor.getText()); };

    // A text editor keeps the colours it is given and its text those it was typed in. The theme cannot change while
    // the dialog covers the panel, so the editor takes it as it opens.
    const auto& theme = themes.getCurrentTheme().colours;
    nameEditor.setColour (juce::TextEditor::textColourId, theme.text);
    nameEditor.setColour (juce::TextEditor::highlightColourId, theme.accent);
    nameEditor.setColour (juce::TextEditor::highlightedTextColourId, theme.background);
    nameEditor.setColour (juce::CaretComponent::caretColourId, theme.text);
    // false sets the text without sending a change notification.
    nameEditor.setText (name, false);
    nameEditor.applyColourToAllText (theme.text);
    open (prompt, "Save", true, true);
    // Done after open, so the field is already visible when it takes focus; with everything
    // selected, typing replaces the suggested name.
    nameEditor.selectAll();
    nameEditor.grabKeyboardFocus();
}

void PresetDialog::askToConfirm (const juce::String& question,
                                 const juce::String& confirmText,
                                 std::function<void()> onYes)
{
    onConfirm = std::move (onYes);
    open (question, confirmText, false, true);
}

void PresetDialog::tell (const juce::String& text)
{
    // With no action stored, OK only hides the notice.
    onConfirm = nullptr;
    open (text, "OK", false, false);
}

void PresetDialog::open (const juce::String& text, const juce::String& confirmText, bool withName, bool withCancel)
{
    message.setText (text, juce::dontSendNotification);
    confirmLook.text = confirmText;
    nameEditor.setVisible (withName);
    cancelButton.setVisible (withCancel);
    // Called directly because changing which controls are visible changes the layout even when the
    // size stays the same.
    resized();
    repaint();
    show();
}

void PresetDialog::confirm()
{
    // Hidden first: what runs next may open the dialog again with another question.
    hide();
    // The action is moved out before it runs, so an action that opens the dialog again can set a
    // new onConfirm without replacing the function object that is still running.
    auto action = std::move (onConfirm);
    onConfirm = nullptr;

    if (action != nullptr)
        action();
}

void PresetDialog::paint (juce::Graphics& g)
{
    OverlayPanel::paint (g);

    if (! nameEditor.isVisible())
        return;

    const auto box = nameEditor.getBounds().toFloat();
    const auto thickness = box.getHeight() / outlineRatio;
    g.setColour (themes.getCurrentTheme().colours.text);
    // The box is inset by half the stroke so the outline stays inside the editor's bounds: a 40 px
    // field gets a 4 px stroke and 8 px corners.
    g.drawRoundedRectangle (box.reduced (thickness * 0.5f), box.getHeight() / cornerRatio, thickness);
}

void PresetDialog::resized()
{
    cornerRadius = toFloat (getHeight()) / cornerDivisor;
    outlineThickness = toFloat (getHeight()) / outlineDivisor;
    OverlayPanel::resized();

    auto area = panelBounds.reduced (trunc (toFloat (panelBounds.getWidth()) / 12.0f),
                                     trunc (toFloat (panelBounds.getHeight()) / 10.0f));
    // The bottom quarter holds the buttons and, when the name field shows, the quarter above it
    // holds the field; the message takes the rest.
    const auto rowHeight = trunc (toFloat (area.getHeight()) / 4.0f);

    const auto buttonRow = area.removeFromBottom (rowHeight);
    const auto nameRow =
        nameEditor.isVisible() ? area.removeFromBottom (rowHeight).reduced (0, rowHeight / 8) : juce::Rectangle<int>();

    const auto textHeight = toFloat (rowHeight) / 2.4f;
    const auto font = Fonts::daysOne (textHeight);

    if (message.getFont() != font)
        message.setFont (font);

    message.setBounds (area.reduced (0, trunc (textHeight / 3.0f)));

    if (! nameRow.isEmpty())
    {
        // The name text is 0.6 of the row's height, and the second call also applies that font to
        // text already in the field.
        nameEditor.setFont (font.withHeight (toFloat (nameRow.getHeight()) * 0.6f));
        nameEditor.applyFontToAllText (nameEditor.getFont());
        const auto indent = trunc (toFloat (nameRow.getHeight()) / 4.0f);
        // A 40 px row with a 24 px font gets a 10 px left indent and (40-24)/2 = 8 px at the top,
        // which centres the text; jmax keeps the indent from going below zero.
        nameEditor.setIndents (indent,
                               juce::jmax (0, (nameRow.getHeight() - trunc (nameEditor.getFont().getHeight())) / 2));
    }

    nameEditor.setBounds (nameRow);

    // Confirm on the right, cancel beside it, as wide as the longer word needs.
    const auto gap = trunc (toFloat (buttonRow.getWidth()) / 20.0f);
    // Each button is half the row less the gap: 300 px gives a 15 px gap and 142 px buttons.
    const auto buttonWidth = (buttonRow.getWidth() - gap) / 2;
    auto buttons = buttonRow.reduced (0, trunc (toFloat (rowHeight) / 10.0f));

    for (auto* look : { &confirmLook, &cancelLook })
    {
        look->font = Fonts::daysOne (toFloat (buttons.getHeight()) / 1.8f);
        look->outlineRatio = outlineRatio;
        look->cornerRatio = cornerRatio;
    }

    if (cancelButton.isVisible())
    {
        confirmButton.setBounds (buttons.removeFromRight (buttonWidth));
        cancelButton.setBounds (buttons.removeFromLeft (buttonWidth));
    }
    else
    {
        // With no cancel button, the single button keeps the same width and is centred in the row.
        confirmButton.setBounds (buttons.withSizeKeepingCentre (buttonWidth, buttons.getHeight()));
    }
}
