/*
 * Runs the settings overlay: theme, frame-rate and preset combo boxes, three preset buttons, the
 * version label and the logo, with the custom colour editor and the preset dialog stacked above
 * them. Each box's onChange handler stores its choice in the preferences and applies it to the
 * theme list, the frame rate or the processor's chosen preset. The constructor reads the stored
 * choices back with asynchronous notifications, so those handlers run once the window exists. The
 * preset menu is rebuilt from the library whenever it opens, factory presets first and the user's
 * after a separator; saving and deleting go through the dialog, whose callbacks change the files
 * and rebuild the list. showChosenPreset puts the chosen preset's name in the box, starred when
 * changed, after each of these steps and whenever a parameter moves, and resized derives every
 * size and font from the panel's bounds.
 */
#include "SettingsPanel.h"

#include "Fonts.h"
#include "LayoutMaths.h"
#include "PluginState.h"
#include "UserPreferences.h"

using LayoutMaths::toFloat;
using LayoutMaths::trunc;

namespace
{
// JUCE's plugin version macro, shown in the version label and passed to the logo's version-check
// link.
constexpr auto version = JucePlugin_VersionString;

// resized calls this for every label on each layout; a label whose font already matches is left
// untouched.
void setFontIfChanged (juce::Label& label, const juce::Font& font)
{
    if (label.getFont() != font)
        label.setFont (font);
}

/** A combo box's bounds inside its share of a row. */
juce::Rectangle<int> insetBox (juce::Rectangle<int> area)
{
    // Example: a 190 by 70 area is reduced by 20 on the left and right and by 10 on the top and
    // bottom, giving a 150 by 50 box.
    return area.reduced (trunc (toFloat (area.getWidth()) / 9.5f), trunc (toFloat (area.getHeight()) / 7.0f));
}

// The panel's corner and outline follow its height; the custom theme editor's follow the panel's alike.
constexpr auto cornerDivisor = 40.0f;
// Example: a 600-pixel-high overlay gets a corner radius of 15 and an outline of 8; both divisors
// are also handed to the custom theme editor.
constexpr auto outlineDivisor = 75.0f;
} // namespace

// Built once by an immediately called lambda; resized copies these into each dropdown look, scales
// three of them for the wider preset box, and gives the buttons the same outline and corner.
const VH::SimpleDropdownLook::Ratios SettingsPanel::boxRatios = []
{
    VH::SimpleDropdownLook::Ratios ratios;
    ratios.arrowWidth = 3.0f;
    ratios.arrowHeight = 1.0f;
    ratios.arrowZone = 4.7f;
    ratios.outline = 7.0f;
    ratios.corner = 5.0f;
    ratios.labelMargin = 17.0f;
    ratios.textInset = 17.0f;
    return ratios;
}();

// Passed to choose as the IDs to keep when the Keep Mix & Out toggle is on; otherwise an empty
// array is passed.
const juce::StringArray SettingsPanel::mixAndOutputIDs { "mix", "output" };

// Built once, like boxRatios, and copied into the logo in the constructor.
const VH::VHLogo::Ratios SettingsPanel::logoRatios = []
{
    VH::VHLogo::Ratios ratios;
    ratios.leftLink = 2.47f;
    ratios.gap = 37.0f;
    ratios.separatorInset = 6.0f;
    return ratios;
}();

// customThemeMenu is built from the parameter, not the themes member: it is declared before that
// member, so the reference is not yet bound when the menu is constructed.
SettingsPanel::SettingsPanel (VH::ThemeList& themesToChooseFrom,
                              VH::PreferencesManager& preferencesToUse,
                              BrevaneAudioProcessor& processorToSet,
                              std::function<void()> callWhenThemeChanges)
    : OverlayPanel (themesToChooseFrom),
      customThemeMenu (
          themesToChooseFrom,
          cornerDivisor,
          outlineDivisor,
          Fonts::daysOne (20.0f),
          [this] (const VH::ThemeColours& colours) { customColoursEdited (colours); },
          true),
      themes (themesToChooseFrom),
      preferences (preferencesToUse),
      onThemeChanged (std::move (callWhenThemeChanges)),
      logo (themesToChooseFrom, VH::Web::versionCheckPage ("Plugin-Brevane", version), Fonts::daysOne (20.0f)),
      processor (processorToSet)
{
    // Gives a label its ID, text and justification, then adds it as a visible child.
    const auto addLabel =
        [this] (juce::Label& label, const char* id, const juce::String& text, juce::Justification placing)
    {
        label.setComponentID (id);
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (placing);
        addAndMakeVisible (label);
    };

    addLabel (versionLabel, "Version", juce::String ("v") + version, juce::Justification::centred);

    // IDs run from 1 in the theme list's order, since a combo box reserves 0 for nothing chosen;
    // the third theme gets ID 3 and themeChanged selects index 2.
    for (const auto& theme : themes.getThemes())
        themeBox.addItem (theme.name, themeBox.getNumItems() + 1);

    themeBox.setComponentID ("Theme");
    themeBoxLook.ratios = boxRatios;
    // themeBoxLook is declared before themeBox, so the box is destroyed first and never refers to
    // a destroyed look; the other boxes and buttons follow the same order.
    themeBox.setLookAndFeel (&themeBoxLook);
    themeBox.onChange = [this] { themeChanged(); };
    // Asynchronous, so the stored choice reaches the theme list and the editor once the window is built.
    themeBox.setSelectedId (preferences.readChoice (UserPreferences::theme, themeBox.getNumItems()),
                            juce::sendNotificationAsync);
    addAndMakeVisible (themeBox);

    addLabel (themeLabel, "ThemeLabel", "GUI", juce::Justification::centredLeft);

    // The rates 30, 60 and 144 get IDs 1 to 3, which frameRateChanged turns back into an index by
    // subtracting 1.
    for (size_t index = 0; index < frameRateOptions.size(); ++index)
        frameRateBox.addItem (juce::String (frameRateOptions[index]), static_cast<int> (index) + 1);

    frameRateBox.setComponentID ("FrameRate");
    frameRateBoxLook.ratios = boxRatios;
    frameRateBox.setLookAndFeel (&frameRateBoxLook);
    frameRateBox.onChange = [this] { frameRateChanged(); };
    frameRateBox.setSelectedId (
        preferences.readChoice (UserPreferences::fps, static_cast<int> (frameRateOptions.size())),
        juce::sendNotificationAsync);
    addAndMakeVisible (frameRateBox);

    addLabel (frameRateLabel, "FrameRateLabel", "FPS", juce::Justification::centredLeft);

    customThemeButtonLook.iconPath = VH::PathDatas::makePath (VH::PathDatas::settingsButton);
    customThemeButton.setComponentID ("CustomThemeButton");
    customThemeButton.setLookAndFeel (&customThemeButtonLook);
    customThemeButton.onClick = [this] { customThemeMenu.show(); };
    // Added hidden and ignoring clicks; themeChanged shows it and lets it take clicks only while
    // Custom is chosen, so until then a click on its spot reaches the theme box beneath.
    addChildComponent (customThemeButton);
    customThemeButton.setInterceptsMouseClicks (false, false);

    logo.setComponentID ("Logo");
    logo.ratios = logoRatios;
    addAndMakeVisible (logo);

    presetBox.setComponentID ("Preset");
    presetBoxLook.ratios = boxRatios;
    presetBox.setLookAndFeel (&presetBoxLook);
    presetBox.setTextWhenNothingSelected ("No preset");
    // PresetBox::showPopup calls this before the menu opens, so the menu lists the files as they
    // are at that moment.
    presetBox.onMenuOpening = [this] { refreshPresetList(); };
    presetBox.onChange = [this] { presetChosen(); };
    addAndMakeVisible (presetBox);

    // A look's text is both the button's caption and what resized measures to size the button.
    const auto addButton = [this] (juce::Button& button, VH::SimpleButtonLook& look, const char* id, const char* text)
    {
        button.setComponentID (id);
        look.text = text;
        button.setLookAndFeel (&look);
        addAndMakeVisible (button);
    };

    addButton (saveButton, saveButtonLook, "SavePreset", "Save");
    // The chosen preset's name is offered only when a user file of that name exists; with a
    // factory preset chosen and no such file, the field starts empty.
    saveButton.onClick = [this]
    {
        const auto chosen = processor.chosenPreset.getName();
        askForPresetName ("Save the current settings as a preset named:",
                          presetLibrary.userPresetFile (chosen).existsAsFile() ? chosen : juce::String());
    };

    addButton (deleteButton, deleteButtonLook, "DeletePreset", "Delete");
    deleteButton.onClick = [this] { deleteChosenPreset(); };

    addButton (keepButton, keepButtonLook, "KeepMixAndOutput", "Keep Mix & Out");
    // Only a stored 1 turns the toggle on; any other value leaves it off.
    keepButton.setToggleState (preferences.read (UserPreferences::keepMixAndOutput) == 1, juce::dontSendNotification);
    keepButton.onClick = [this]
    { preferences.write (UserPreferences::keepMixAndOutput, keepButton.getToggleState() ? 1 : 0); };

    // Added last, so they lie above everything else when shown.
    customThemeMenu.setComponentID ("CustomTheme");
    addChildComponent (customThemeMenu);
    // Starts hidden; the gear's click shows it.
    customThemeMenu.hide();

    presetDialog.setComponentID ("PresetDialog");
    addChildComponent (presetDialog);
    // Stays hidden until one of askForName, askToConfirm or tell opens it.
    presetDialog.hide();

    // One watch for each ranged parameter, whose value is ignored; any change re-shows the chosen
    // preset so the star appears or goes.
    for (auto* parameter : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
            parameterWatches.push_back (
                std::make_unique<VH::HeldValueAttachment> (*ranged, [this] (float) { showChosenPreset(); }));

    // Fills the menu and shows the preset the processor already holds, such as one a restored
    // project named.
    refreshPresetList();

    // The stored custom colours apply even while another theme is chosen, so switching to "Custom" shows them.
    const auto customColours = UserPreferences::readCustomColours (preferences);
    themes.setCustomColours (customColours);
    customThemeMenu.setCustomColours (customColours);
}

SettingsPanel::~SettingsPanel() {}

void SettingsPanel::themeChanged()
{
    // IDs are 1-based, so ID n selects theme n − 1; with N themes, ID N is the last, Custom.
    const auto id = themeBox.getSelectedId();
    preferences.write (UserPreferences::theme, id);
    themes.select (id - 1);

    // With the Custom theme, the last, the gear that opens the colour editor takes the place of the box's arrows.
    const auto custom = id == themeBox.getNumItems();
    // The box loses its arrows while the gear, placed over them, is shown.
    themeBoxLook.drawArrow = ! custom;
    customThemeButton.setVisible (custom);
    customThemeButton.setInterceptsMouseClicks (custom, custom);
    // Called after the theme list has been switched, so the window redraws in the new theme; it
    // also runs for the asynchronous selection made at construction.
    onThemeChanged();
}

void SettingsPanel::frameRateChanged()
{
    const auto id = frameRateBox.getSelectedId();
    preferences.write (UserPreferences::fps, id);
    // ID 3 gives index 2 and a rate of 144.
    selectedFrameRate = frameRateOptions[static_cast<size_t> (id - 1)];
}

// Stores, then applies, then notifies: the window redraws with colours already in the theme list,
// and they are kept for next time even while another theme is chosen.
void SettingsPanel::customColoursEdited (const VH::ThemeColours& colours)
{
    UserPreferences::writeCustomColours (preferences, colours);
    themes.setCustomColours (colours);
    onThemeChanged();
}

void SettingsPanel::visibilityChanged()
{
    // A host may have restored a project naming another preset while the panel was closed.
    if (isVisible())
        showChosenPreset();
}

// onMenuOpening must be set before the menu can open; the constructor sets it. It runs first, so
// the base class shows the freshly rebuilt items.
void SettingsPanel::PresetBox::showPopup()
{
    onMenuOpening();
    ComboBox::showPopup();
}

void SettingsPanel::refreshPresetList()
{
    userPresets = presetLibrary.findUserPresets();
    // Cleared without notification, so presetChosen does not run while the list is rebuilt.
    presetBox.clear (juce::dontSendNotification);

    for (const auto& preset : presetLibrary.getFactoryPresets())
        presetBox.addItem (preset.name, presetBox.getNumItems() + 1);

    // The separator takes no ID: with 3 factory and 2 user presets, the IDs are 1 to 3, then 4 and
    // 5.
    if (! userPresets.empty())
        presetBox.addSeparator();

    // A file that cannot be loaded stays listed, so its owner sees that it is there and what became of it.
    for (const auto& preset : userPresets)
        presetBox.addItem (preset.unavailable ? preset.name + " (unavailable)" : preset.name,
                           presetBox.getNumItems() + 1);

    // An ID here is the factory count plus the user index plus 1, as added above; with 3 factory
    // presets, the second user preset is ID 5, greyed out if it cannot be loaded.
    for (size_t index = 0; index < userPresets.size(); ++index)
        presetBox.setItemEnabled (static_cast<int> (presetLibrary.getFactoryPresets().size() + index) + 1,
                                  ! userPresets[index].unavailable);

    // Clearing the list dropped the selection; this puts the chosen name back.
    showChosenPreset();
}

void SettingsPanel::showChosenPreset()
{
    // mark gives the chosen preset's name and whether the settings have changed since it was
    // chosen.
    const auto chosen = processor.chosenPreset.mark();

    // An empty name shows ID 0, whose text is "No preset"; otherwise setText writes the name even
    // though a starred name such as "Pad *" matches no item.
    if (chosen.name.isEmpty())
        presetBox.setSelectedId (0, juce::dontSendNotification);
    else
        presetBox.setText (chosen.changed ? chosen.name + " *" : chosen.name, juce::dontSendNotification);
}

void SettingsPanel::presetChosen()
{
    // Factory presets first, then the user's, numbered from 1 in the menu's order.
    const auto& factoryPresets = presetLibrary.getFactoryPresets();
    // Example with 3 factory presets: ID 2 gives factoryIndex 1 and userIndex −2, the second
    // factory preset; ID 5 gives 4 and 1, the second user preset; ID 0 gives −1 and chooses
    // nothing.
    const auto factoryIndex = presetBox.getSelectedId() - 1;
    const auto userIndex = factoryIndex - static_cast<int> (factoryPresets.size());
    const auto kept = keepButton.getToggleState() ? mixAndOutputIDs : juce::StringArray();

    if (factoryIndex >= 0 && userIndex < 0)
    {
        const auto& preset = factoryPresets[static_cast<size_t> (factoryIndex)];
        processor.chosenPreset.choose (preset.name, presetLibrary.valuesOf (preset), kept);
    }
    else if (userIndex >= 0 && userIndex < static_cast<int> (userPresets.size()))
    {
        // Read again: the file may have changed since the list was made.
        const auto& preset = userPresets[static_cast<size_t> (userIndex)];
        PresetValues values;

        // A failed load shows its error and leaves the chosen preset as it was.
        if (const auto loading = presetLibrary.load (preset.file, values); loading.failed())
            presetDialog.tell (loading.getErrorMessage());
        else
            processor.chosenPreset.choose (preset.name, values, kept);
    }

    // Runs in every case, so the box shows the chosen name, or after a failed load the preset
    // still chosen, in place of the menu item's text.
    showChosenPreset();
}

void SettingsPanel::askForPresetName (const juce::String& prompt, const juce::String& name)
{
    // The prompt doubles as the error message when presetNameTyped asks again.
    presetDialog.askForName (prompt, name, [this] (const juce::String& typed) { presetNameTyped (typed); });
}

void SettingsPanel::presetNameTyped (const juce::String& typed)
{
    // Trimmed before checking and storing, so "  Pad " is stored as "Pad"; a retry offers back the
    // untrimmed text.
    const auto name = typed.trim();

    // A name that cannot be used is asked for again, as it was typed, with what is wrong with it.
    if (const auto check = presetLibrary.checkNewName (name); check.failed())
        askForPresetName (check.getErrorMessage(), typed);
    else if (presetLibrary.userPresetFile (name).exists())
        presetDialog.askToConfirm ("A preset named \"" + name + "\" exists already. Replace it?", "Replace",
                                   [this, name] { storePreset (name); });
    else
        storePreset (name);
}

void SettingsPanel::storePreset (const juce::String& name)
{
    // A preset holds the settings alone, as a state block that names no preset.
    juce::MemoryBlock state;
    // The processor's parameters are serialised into the block that the library writes to the
    // file.
    PluginState::save (processor.parameters, state);

    // On failure the dialog shows the error and neither the chosen preset nor the list changes.
    if (const auto saving = presetLibrary.save (name, state); saving.failed())
    {
        presetDialog.tell (saving.getErrorMessage());
        return;
    }

    // Named before the list is rebuilt, so the rebuild's showChosenPreset shows the new name
    // without a star.
    processor.chosenPreset.nameCurrentSettings (name);
    refreshPresetList();
}

void SettingsPanel::deleteChosenPreset()
{
    const auto chosen = processor.chosenPreset.getName();
    // Deletion is by name among the user's presets; a name found only among the factory presets
    // leads to the message below.
    const auto preset = std::find_if (userPresets.begin(), userPresets.end(),
                                      [&chosen] (const UserPreset& p) { return p.name == chosen; });

    if (chosen.isEmpty() || preset == userPresets.end())
    {
        presetDialog.tell ("Choose one of your own presets to delete it. Factory presets stay.");
        return;
    }

    // The matching entry is copied into the callback because opening the menu before the user
    // confirms rebuilds userPresets, which would leave an iterator into it dangling.
    presetDialog.askToConfirm ("Delete the preset \"" + chosen + "\"? This cannot be undone.", "Delete",
                               [this, toDelete = *preset]
                               {
                                   if (const auto removing = presetLibrary.remove (toDelete); removing.failed())
                                   {
                                       presetDialog.tell (removing.getErrorMessage());
                                       return;
                                   }

                                   // Cleared before the rebuild, so the box then shows "No
                                   // preset".
                                   processor.chosenPreset.clear();
                                   refreshPresetList();
                               });
}

void SettingsPanel::resized()
{
    // The corner and outline follow the whole component's height, set before the base class lays
    // itself out; the rest below reads panelBounds after it.
    cornerRadius = toFloat (getHeight()) / cornerDivisor;
    outlineThickness = toFloat (getHeight()) / outlineDivisor;
    OverlayPanel::resized();

    customThemeMenu.setBounds (getLocalBounds());

    const auto panel = panelBounds;
    auto rest = panel;

    // Worked example for a 400 by 600 panel: the version strip is 150 high with a 75-pixel font,
    // leaving 450 below.
    const auto versionBounds = rest.removeFromTop (trunc (toFloat (panel.getHeight()) * 0.25f));
    setFontIfChanged (versionLabel, Fonts::daysOne (toFloat (versionBounds.getHeight()) * 0.5f));

    const auto indent = trunc (toFloat (panel.getWidth()) / 14.0f);
    // For that panel: indent 28, rows 86 high, labels 100 wide, a box share of 300 and a box width
    // of 294.
    const auto rowHeight = juce::jmin (trunc (toFloat (rest.getHeight()) / 5.2f), rest.getHeight());
    const auto labelWidth = juce::jmin (trunc (toFloat (panel.getWidth()) * 0.25f), panel.getWidth());
    const auto boxShare = panel.getWidth() - labelWidth;
    const auto boxWidth = boxShare - juce::jmin (trunc (toFloat (boxShare) / 45.0f), boxShare);
    const auto labelFont = Fonts::daysOne (toFloat (rowHeight) / 1.65f);
    setFontIfChanged (themeLabel, labelFont);
    setFontIfChanged (frameRateLabel, labelFont);

    // A row: the label indented at the panel's left, the box in the rest less a small gap at the right.
    const auto labelAndBox = [&] (juce::Rectangle<int> row)
    {
        // For the theme row of that panel, the label sits 28 in and insetBox reduces the 294 by 86
        // box area to 234 by 62, starting 130 in.
        return std::pair { juce::Rectangle<int> (panel.getX() + indent, row.getY(), labelWidth, row.getHeight()),
                           insetBox ({ panel.getX() + labelWidth, row.getY(), boxWidth, row.getHeight() }) };
    };

    const auto themeRow = rest.removeFromTop (rowHeight);
    const auto [themeLabelBounds, themeBoxBounds] = labelAndBox (themeRow);
    const auto [frameRateLabelBounds, frameRateBoxBounds] = labelAndBox (rest.removeFromTop (rowHeight));

    // The presets take two rows below, from the labels' left to the boxes' right: the list, then its buttons.
    const auto themeBoxArea = themeBoxBounds; // clang 14 cannot capture a structured binding
    const auto presetSpan = [&] (juce::Rectangle<int> row)
    {
        const auto left = panel.getX() + indent;
        // The preset rows copy the theme box's offset within its row and height; in the example
        // they run from 28 to 364 across, 336 wide and 62 high.
        return juce::Rectangle<int> (left, row.getY() + themeBoxArea.getY() - themeRow.getY(),
                                     themeBoxArea.getRight() - left, themeBoxArea.getHeight());
    };
    const auto presetBoxBounds = presetSpan (rest.removeFromTop (rowHeight));
    auto buttonRow = presetSpan (rest.removeFromTop (rowHeight));

    // Each button is as wide as its word and an equal share of the rest.
    const auto buttonFont = Fonts::daysOne (toFloat (buttonRow.getHeight()) / 2.2f);
    const auto buttonGap = trunc (toFloat (buttonRow.getWidth()) / 40.0f);
    const std::array<VH::SimpleButtonLook*, 3> buttonLooks { &saveButtonLook, &deleteButtonLook, &keepButtonLook };
    // Example: a 336-wide row has gaps of 8; if the captions measure 60, 70 and 130, the 60 left
    // over adds 20 to each, giving 80 and 90, and the Keep button takes the remaining 150.
    auto spareWidth = toFloat (buttonRow.getWidth() - 2 * buttonGap);

    for (auto* look : buttonLooks)
        spareWidth -= VH::Compat::getStringWidth (buttonFont, look->text);

    const auto buttonWidth = [&] (const VH::SimpleButtonLook& look)
    { return trunc (VH::Compat::getStringWidth (buttonFont, look.text) + spareWidth / 3.0f); };
    const auto saveBounds = buttonRow.removeFromLeft (buttonWidth (saveButtonLook));
    buttonRow.removeFromLeft (buttonGap);
    const auto deleteBounds = buttonRow.removeFromLeft (buttonWidth (deleteButtonLook));
    buttonRow.removeFromLeft (buttonGap);
    const auto keepBounds = buttonRow;

    // The gear sits at the right end of the theme row, over the place of the box's arrows.
    const auto gearSide =
        juce::jmin (trunc (toFloat (boxShare) / (toFloat (boxShare) / toFloat (rowHeight))), boxShare);
    // gearSide comes to the row height, give or take a pixel of rounding, capped at the box share;
    // the gear's square ends 35 in from the panel's right in the example and is shrunk by 24 on
    // each side, to 38.
    const auto gearBounds = juce::Rectangle<int> (panel.getRight() - (trunc (toFloat (boxShare) / 8.5f) + gearSide),
                                                  themeRow.getY(), gearSide, themeRow.getHeight())
                                .reduced (trunc (toFloat (gearSide) / 3.5f));

    // The logo sits in what is left below the presets, a little above its middle.
    const auto logoArea =
        rest.reduced (trunc (toFloat (rest.getWidth()) / 6.5f), trunc (toFloat (rest.getHeight()) / 16.0f));
    // In the example, the 400 by 106 left below the rows becomes 278 by 94, moved up by 4.
    const auto logoBounds = logoArea.translated (0, -trunc (toFloat (logoArea.getHeight()) / 20.0f));

    for (auto* look : { &themeBoxLook, &frameRateBoxLook, &presetBoxLook })
    {
        // Every box's text and menu are sized from the theme box's height; 62 gives about 48.
        look->boxFont = Fonts::daysOne (toFloat (themeBoxBounds.getHeight()) / 1.3f);
        look->menuFont = look->boxFont;
    }

    // The wider preset box keeps the arrows and the text inset of the boxes above.
    const auto widthRatio = toFloat (presetBoxBounds.getWidth()) / toFloat (juce::jmax (1, themeBoxBounds.getWidth()));
    // Example: 336 over 234 gives about 1.44, so arrowZone becomes about 6.7; jmax keeps the
    // division off zero when the theme box has no width.
    presetBoxLook.ratios.arrowZone = boxRatios.arrowZone * widthRatio;
    presetBoxLook.ratios.labelMargin = boxRatios.labelMargin * widthRatio;
    presetBoxLook.ratios.textInset = boxRatios.textInset * widthRatio;

    // The buttons share the boxes' font ratios for outline and corner, so both kinds of control
    // are drawn alike.
    for (auto* look : buttonLooks)
    {
        look->font = buttonFont;
        look->outlineRatio = boxRatios.outline;
        look->cornerRatio = boxRatios.corner;
    }

    versionLabel.setBounds (versionBounds);
    themeLabel.setBounds (themeLabelBounds);
    themeBox.setBounds (themeBoxBounds);
    customThemeButton.setBounds (gearBounds);
    frameRateLabel.setBounds (frameRateLabelBounds);
    frameRateBox.setBounds (frameRateBoxBounds);
    presetBox.setBounds (presetBoxBounds);
    saveButton.setBounds (saveBounds);
    deleteButton.setBounds (deleteBounds);
    keepButton.setBounds (keepBounds);
    logo.setBounds (logoBounds);
    // The dialog, like the custom theme editor, covers the whole component, so a click beside its
    // content lands on it.
    presetDialog.setBounds (getLocalBounds());
}
