#pragma once

#include <JuceHeader.h>

/** The settings overlay: version, theme and refresh-rate choices, the custom theme editor and the vendor's links.
    It applies the stored choices when it opens and stores every change. */
class SettingsPanel : public VH::OverlayPanel
{
public:
    /** `onThemeChanged` is called after another theme has been chosen, or an edited custom colour stored and
        applied: the whole window shows the theme, whether or not this panel is open. */
    SettingsPanel (VH::ThemeList& themes, VH::PreferencesManager& preferences, std::function<void()> onThemeChanged);
    ~SettingsPanel() override;

    void paint (juce::Graphics& g) override;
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
    juce::Label versionLabel;
    VH::SimpleDropdownLook themeBoxLook { VH::SimpleDropdownLook::Style::outlined, juce::Justification::left, true };
    VH::SimpleDropdownLook frameRateBoxLook { VH::SimpleDropdownLook::Style::outlined, juce::Justification::left,
                                              true };
    juce::ComboBox themeBox;
    juce::ComboBox frameRateBox;
    juce::Label themeLabel;
    juce::Label frameRateLabel;
    VH::SimplePathButtonLook customThemeButtonLook { VH::SimplePathButtonLook::Style::iconOnly };
    juce::TextButton customThemeButton;
    VH::VHLogo logo;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SettingsPanel)
};
