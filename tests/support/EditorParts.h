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

/** The editor's children, found by the order in which the window adds them. */
struct EditorChildren
{
    explicit EditorChildren (juce::Component& editor)
    {
        // The corner resizer stays above them all, at the end of the list.
        auto child = [&editor] (int index) { return editor.getChildComponent (index); };
        title = dynamic_cast<juce::Label*> (child (0));
        settingsButton = dynamic_cast<juce::TextButton*> (child (1));
        centreSquare = dynamic_cast<CentreSquare*> (child (2));
        dreamButton = dynamic_cast<juce::ToggleButton*> (child (3));
        resetButton = dynamic_cast<juce::TextButton*> (child (4));

        for (int index = 0; index < 3; ++index)
            modeButtons[static_cast<size_t> (index)] = dynamic_cast<juce::ToggleButton*> (child (5 + index));

        for (int index = 0; index < 6; ++index)
            sliders[static_cast<size_t> (index)] = dynamic_cast<juce::Slider*> (child (8 + index));

        settingsPanel = dynamic_cast<SettingsPanel*> (child (14));
    }

    bool complete() const
    {
        const auto allFound = [] (const auto& list)
        { return std::all_of (list.begin(), list.end(), [] (auto* c) { return c != nullptr; }); };

        return title != nullptr && settingsButton != nullptr && centreSquare != nullptr && dreamButton != nullptr
               && resetButton != nullptr && allFound (modeButtons) && allFound (sliders) && settingsPanel != nullptr;
    }

    juce::Label* title = nullptr;
    juce::TextButton* settingsButton = nullptr;
    CentreSquare* centreSquare = nullptr;
    juce::ToggleButton* dreamButton = nullptr;
    juce::TextButton* resetButton = nullptr;
    std::array<juce::ToggleButton*, 3> modeButtons {};
    /** rvrb, damp, clean, size, mix, output. */
    std::array<juce::Slider*, 6> sliders {};
    SettingsPanel* settingsPanel = nullptr;
};

/** The settings panel's children, found by the order in which the panel adds them. */
struct SettingsChildren
{
    explicit SettingsChildren (juce::Component& panel)
    {
        versionLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (0));
        themeBox = dynamic_cast<juce::ComboBox*> (panel.getChildComponent (1));
        themeLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (2));
        frameRateBox = dynamic_cast<juce::ComboBox*> (panel.getChildComponent (3));
        frameRateLabel = dynamic_cast<juce::Label*> (panel.getChildComponent (4));
        customThemeButton = dynamic_cast<juce::TextButton*> (panel.getChildComponent (5));
        logo = dynamic_cast<VH::VHLogo*> (panel.getChildComponent (6));
        customThemeMenu = dynamic_cast<VH::CustomThemeMenu*> (panel.getChildComponent (7));
    }

    bool complete() const
    {
        return versionLabel != nullptr && themeBox != nullptr && themeLabel != nullptr && frameRateBox != nullptr
               && frameRateLabel != nullptr && customThemeButton != nullptr && logo != nullptr
               && customThemeMenu != nullptr;
    }

    juce::Label* versionLabel = nullptr;
    juce::ComboBox* themeBox = nullptr;
    juce::Label* themeLabel = nullptr;
    juce::ComboBox* frameRateBox = nullptr;
    juce::Label* frameRateLabel = nullptr;
    juce::TextButton* customThemeButton = nullptr;
    VH::VHLogo* logo = nullptr;
    VH::CustomThemeMenu* customThemeMenu = nullptr;
};
} // namespace EditorTest
