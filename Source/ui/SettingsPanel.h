#pragma once

#include "PluginProcessor.h"
#include "PresetDialog.h"

#include <JuceHeader.h>

/** The settings overlay: version, theme and refresh-rate choices, the presets, the custom theme editor and the
    vendor's links. It applies the stored choices when it opens and stores every change. */
class SettingsPanel : public VH::OverlayPanel
{
public:
    /** The combo boxes' proportions: larger arrows, a thicker line and narrower margins than the look's own. */
    static const VH::SimpleDropdownLook::Ratios boxRatios;
    /** The logo's proportions: a wider left link and gap and a shorter separator between the links than its own. */
    static const VH::VHLogo::Ratios logoRatios;

    /** `onThemeChanged` is called after another theme has been chosen, or an edited custom colour stored and
        applied: the whole window shows the theme, whether or not this panel is open. */
    SettingsPanel (VH::ThemeList& themes,
                   VH::PreferencesManager& preferences,
                   BrevaneAudioProcessor& processor,
                   std::function<void()> onThemeChanged);
    ~SettingsPanel() override;

    void resized() override;
    void visibilityChanged() override;

    /** What "Keep Mix and Output" keeps when a preset is chosen. */
    static const juce::StringArray mixAndOutputIDs;

    /** The refresh rate chosen here, in Hz; the editor's timer follows it. */
    int selectedFrameRate = 60;

private:
    /** A combo box that tells before its menu opens, so the list can be read again and show presets other
        instances have saved meanwhile. */
    class PresetBox : public juce::ComboBox
    {
    public:
        void showPopup() override;

        std::function<void()> onMenuOpening;
    };

    void themeChanged();
    void frameRateChanged();
    void customColoursEdited (const VH::ThemeColours& colours);

    void refreshPresetList();
    void showChosenPreset();
    void presetChosen();
    void askForPresetName (const juce::String& prompt, const juce::String& name);
    void presetNameTyped (const juce::String& typed);
    void storePreset (const juce::String& name);
    void deleteChosenPreset();

    static constexpr std::array<int, 3> frameRateOptions { 30, 60, 144 };

    VH::CustomThemeMenu customThemeMenu;
    VH::ThemeList& themes;
    VH::PreferencesManager& preferences;
    std::function<void()> onThemeChanged;
    VH::ThemedLabel versionLabel { themes, &VH::ThemeColours::dimmed };
    VH::SimpleDropdownLook themeBoxLook { themes, VH::SimpleDropdownLook::Style::outlined, juce::Justification::left,
                                          true };
    VH::SimpleDropdownLook frameRateBoxLook { themes, VH::SimpleDropdownLook::Style::outlined,
                                              juce::Justification::left, true };
    juce::ComboBox themeBox;
    juce::ComboBox frameRateBox;
    VH::ThemedLabel themeLabel { themes, &VH::ThemeColours::text };
    VH::ThemedLabel frameRateLabel { themes, &VH::ThemeColours::text };
    VH::SimplePathButtonLook customThemeButtonLook { themes, VH::SimplePathButtonLook::Style::iconOnly };
    juce::TextButton customThemeButton;
    VH::VHLogo logo;

    BrevaneAudioProcessor& processor;
    PresetLibrary presetLibrary { processor };
    /** The user's presets as the menu lists them, after the factory presets. */
    std::vector<UserPreset> userPresets;
    VH::SimpleDropdownLook presetBoxLook { themes, VH::SimpleDropdownLook::Style::outlined, juce::Justification::left,
                                           true };
    PresetBox presetBox;
    VH::SimpleButtonLook saveButtonLook { themes, VH::SimpleButtonLook::Style::outlined, false };
    VH::SimpleButtonLook deleteButtonLook { themes, VH::SimpleButtonLook::Style::outlined, false };
    VH::SimpleButtonLook keepButtonLook { themes, VH::SimpleButtonLook::Style::outlined, false };
    juce::TextButton saveButton;
    juce::TextButton deleteButton;
    juce::ToggleButton keepButton;
    PresetDialog presetDialog { themes };
    /** The mark of a changed preset follows every parameter, whoever moves it. */
    std::vector<std::unique_ptr<VH::HeldValueAttachment>> parameterWatches;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
