#pragma once

#include "ui/PluginEditor.h"

/** What the tests and the documentation's render tool reach of a window: its stored preferences and its children. */
namespace EditorTest
{
/** The preferences file every editor reads, under the current (temporary) home folder. */
inline juce::File preferencesFile()
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    return preferences.getUserSettings()->getFile();
}

/** A stored preference as its text, or "<missing>". */
inline juce::String storedPreference (const juce::String& key)
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    return preferences.getUserSettings()->getValue (key, "<missing>");
}

inline void storePreference (const juce::String& key, const juce::var& value)
{
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    preferences.getUserSettings()->setValue (key, value);
    preferences.saveIfNeeded();
}

/** The child of `parent` with this component ID, if it is of this type. */
template <typename Child>
Child* childWithID (juce::Component& parent, const char* id)
{
    return dynamic_cast<Child*> (parent.findChildWithID (id));
}

/** The editor's children, found by their component IDs. */
struct EditorChildren
{
    explicit EditorChildren (juce::Component& editor)
        : title (childWithID<juce::Label> (editor, "Title")),
          settingsButton (childWithID<juce::TextButton> (editor, "SettingsButton")),
          centreSquare (childWithID<CentreSquare> (editor, "Pad")),
          dreamButton (childWithID<juce::ToggleButton> (editor, "Dream")),
          resetButton (childWithID<juce::TextButton> (editor, "Reset")),
          modeButtons { childWithID<juce::ToggleButton> (editor, "Hall"),
                        childWithID<juce::ToggleButton> (editor, "Stadium"),
                        childWithID<juce::ToggleButton> (editor, "Room") },
          sliders { childWithID<juce::Slider> (editor, "Rvrb"),  childWithID<juce::Slider> (editor, "Damp"),
                    childWithID<juce::Slider> (editor, "Clean"), childWithID<juce::Slider> (editor, "Size"),
                    childWithID<juce::Slider> (editor, "Mix"),   childWithID<juce::Slider> (editor, "Out") },
          settingsPanel (childWithID<SettingsPanel> (editor, "Settings"))
    {
    }

    bool complete() const
    {
        const auto allFound = [] (const auto& list)
        { return std::all_of (list.begin(), list.end(), [] (auto* c) { return c != nullptr; }); };

        return title != nullptr && settingsButton != nullptr && centreSquare != nullptr && dreamButton != nullptr
               && resetButton != nullptr && allFound (modeButtons) && allFound (sliders) && settingsPanel != nullptr;
    }

    juce::Label* title;
    juce::TextButton* settingsButton;
    CentreSquare* centreSquare;
    juce::ToggleButton* dreamButton;
    juce::TextButton* resetButton;
    std::array<juce::ToggleButton*, 3> modeButtons;
    /** rvrb, damp, clean, size, mix, output. */
    std::array<juce::Slider*, 6> sliders;
    SettingsPanel* settingsPanel;
};

/** The settings panel's children, found by their component IDs. */
struct SettingsChildren
{
    explicit SettingsChildren (juce::Component& panel)
        : versionLabel (childWithID<juce::Label> (panel, "Version")),
          themeBox (childWithID<juce::ComboBox> (panel, "Theme")),
          themeLabel (childWithID<juce::Label> (panel, "ThemeLabel")),
          frameRateBox (childWithID<juce::ComboBox> (panel, "FrameRate")),
          frameRateLabel (childWithID<juce::Label> (panel, "FrameRateLabel")),
          customThemeButton (childWithID<juce::TextButton> (panel, "CustomThemeButton")),
          logo (childWithID<VH::VHLogo> (panel, "Logo")),
          customThemeMenu (childWithID<VH::CustomThemeMenu> (panel, "CustomTheme"))
    {
    }

    bool complete() const
    {
        return versionLabel != nullptr && themeBox != nullptr && themeLabel != nullptr && frameRateBox != nullptr
               && frameRateLabel != nullptr && customThemeButton != nullptr && logo != nullptr
               && customThemeMenu != nullptr;
    }

    juce::Label* versionLabel;
    juce::ComboBox* themeBox;
    juce::Label* themeLabel;
    juce::ComboBox* frameRateBox;
    juce::Label* frameRateLabel;
    juce::TextButton* customThemeButton;
    VH::VHLogo* logo;
    VH::CustomThemeMenu* customThemeMenu;
};

/** The settings panel's preset row and buttons, and the dialog they open, found by their component IDs. */
struct PresetChildren
{
    explicit PresetChildren (juce::Component& panel)
        : box (childWithID<juce::ComboBox> (panel, "Preset")),
          saveButton (childWithID<juce::TextButton> (panel, "SavePreset")),
          deleteButton (childWithID<juce::TextButton> (panel, "DeletePreset")),
          keepButton (childWithID<juce::ToggleButton> (panel, "KeepMixAndOutput")),
          dialog (childWithID<PresetDialog> (panel, "PresetDialog")),
          message (dialog != nullptr ? childWithID<juce::Label> (*dialog, "Message") : nullptr),
          name (dialog != nullptr ? childWithID<juce::TextEditor> (*dialog, "Name") : nullptr),
          confirm (dialog != nullptr ? childWithID<juce::TextButton> (*dialog, "Confirm") : nullptr),
          cancel (dialog != nullptr ? childWithID<juce::TextButton> (*dialog, "Cancel") : nullptr)
    {
    }

    bool complete() const
    {
        return box != nullptr && saveButton != nullptr && deleteButton != nullptr && keepButton != nullptr
               && dialog != nullptr && message != nullptr && name != nullptr && confirm != nullptr && cancel != nullptr;
    }

    /** The ID of the menu item with this text, or 0. */
    int idOf (const juce::String& text) const
    {
        for (int index = 0; index < box->getNumItems(); ++index)
            if (box->getItemText (index) == text)
                return box->getItemId (index);

        return 0;
    }

    /** Every item's text, in the menu's order; a separator is an empty text. */
    juce::StringArray items() const
    {
        juce::StringArray texts;

        for (juce::PopupMenu::MenuItemIterator item (*box->getRootMenu()); item.next();)
            texts.add (item.getItem().isSeparator ? juce::String() : item.getItem().text);

        return texts;
    }

    juce::ComboBox* box;
    juce::TextButton* saveButton;
    juce::TextButton* deleteButton;
    juce::ToggleButton* keepButton;
    PresetDialog* dialog;
    juce::Label* message;
    juce::TextEditor* name;
    juce::TextButton* confirm;
    juce::TextButton* cancel;
};

/** The rows of a custom theme editor, in role order, and their codes, found by their component IDs. */
struct ColourRows
{
    explicit ColourRows (juce::Component& menu)
        : rows { menu.findChildWithID ("Bg"), menu.findChildWithID ("Text"), menu.findChildWithID ("Dimmed"),
                 menu.findChildWithID ("Accent") }
    {
    }

    bool complete() const
    {
        return std::all_of (rows.begin(), rows.end(), [] (auto* row) { return row != nullptr; });
    }

    /** The editable code of a row. */
    juce::Label* code (size_t row) const { return childWithID<juce::Label> (*rows[row], "Code"); }

    /** Background, text, dimmed, accent. */
    std::array<juce::Component*, 4> rows;
};
} // namespace EditorTest
