#pragma once

#include <JuceHeader.h>

/** The settings overlay: version, theme and refresh-rate choices, the custom theme editor and the vendor's links.
    It applies the stored choices when it opens and stores every change. */
class SettingsPanel : public VH::OverlayPanel
{
public:
    /** The combo boxes' proportions: larger arrows, a thicker line and narrower margins than the look's own. */
    static const VH::SimpleDropdownLook::Ratios boxRatios;
    /** The logo's proportions: a wider left link and gap and a shorter separator between the links than its own. */
    static const VH::VHLogo::Ratios logoRatios;

    /** `onThemeChanged` is called after another theme has been chosen, or an edited custom colour stored and
        applied: the whole window shows the theme, whether or not this panel is open. */
    SettingsPanel (VH::ThemeList& themes, VH::PreferencesManager& preferences, std::function<void()> onThemeChanged);
    ~SettingsPanel() override;

    void resized() override;

    /** The refresh rate chosen here, in Hz; the editor's timer follows it. */
    int selectedFrameRate = 60;

private:
    void themeChanged();
    void frameRateChanged();
    void customColoursEdited (const VH::ThemeColours& colours);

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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
