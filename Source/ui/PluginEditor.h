#pragma once

#include "CentreSquare.h"
#include "MultiButtonIntegerAttach.h"
#include "PluginProcessor.h"
#include "SettingsPanel.h"
#include "SlidersLook.h"
#include "TextSlidersLook.h"
#include "UserPreferences.h"

/** Where every part of the window goes at one window size. */
struct EditorLayout
{
    static EditorLayout forSize (int width, int height);

    juce::Rectangle<int> title;
    juce::Rectangle<int> settingsButton;
    juce::Rectangle<int> centreSquare;
    std::array<juce::Rectangle<int>, 3> modeButtons;
    /** In slider order: rvrb, damp, clean, size, mix, output. */
    std::array<juce::Rectangle<int>, 6> sliders;
    juce::Rectangle<int> dreamButton;
    juce::Rectangle<int> resetButton;
    float modeButtonFontHeight = 0.0f;
    float titleFontHeight = 0.0f;
};

/** The plug-in's window: title, pad, mode buttons, knobs, value fields, dream and reset, and the settings overlay.
    Each child has a short component ID, such as a mode's or a knob's name, "Mix" or "Pad", by which it is found. */
class BrevaneAudioProcessorEditor : public juce::AudioProcessorEditor
{
public:
    static constexpr double aspectRatio = 0.57;
    static constexpr int minimumWidth = 200;
    static constexpr int maximumWidth = 800;
    static constexpr int minimumHeight = 351;
    /** The mode buttons' outline thickness and corner size, and the dream icon's stroke width: the button's height
        divided by these. */
    static constexpr float modeOutlineRatio = 6.0f;
    static constexpr float modeCornerRatio = 5.0f;
    static constexpr float dreamStrokeRatio = 6.0f;

    explicit BrevaneAudioProcessorEditor (BrevaneAudioProcessor& p);
    ~BrevaneAudioProcessorEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& event) override;

private:
    /** Called at every refresh of the display the window is on: the pad looks at the level at the chosen rate. */
    void refreshPad();

    // Members die in reverse order: every control before its look, every attachment before its control and the
    // settings panel before the preferences it refers to.
    BrevaneAudioProcessor& audioProcessor;
    double lastPadRefresh = 0.0; // milliseconds
    VH::PreferencesManager preferences { UserPreferences::applicationName };
    VH::SimpleButtonLook modeButtonLook { audioProcessor.themes, VH::SimpleButtonLook::Style::outlined, true };
    std::array<juce::ToggleButton, 3> modeButtons;
    std::vector<juce::ToggleButton*> modeButtonList { &modeButtons[0], &modeButtons[1], &modeButtons[2] };
    MultiButtonIntegerAttach modeAttachment;
    EditorLayout layout;
    VH::SimplePathButtonLook settingsButtonLook { audioProcessor.themes, VH::SimplePathButtonLook::Style::iconOnly };
    juce::TextButton settingsButton;
    VH::ThemedLabel titleLabel { audioProcessor.themes, &VH::ThemeColours::text };
    CentreSquare centreSquare;
    SettingsPanel settingsPanel;
    std::array<SlidersLook, 4> sliderLooks;
    std::array<TextSlidersLook, 2> textSliderLooks;
    std::array<juce::Slider, 6> sliders;
    std::array<std::unique_ptr<VH::SliderAttachment>, 6> sliderAttachments;
    VH::SimplePathButtonLook dreamButtonLook { audioProcessor.themes, VH::SimplePathButtonLook::Style::outlinedIcon };
    VH::SimplePathButtonLook resetButtonLook { audioProcessor.themes, VH::SimplePathButtonLook::Style::iconOnly };
    juce::ToggleButton dreamButton;
    juce::TextButton resetButton;
    std::unique_ptr<VH::ButtonAttachment> dreamAttachment;
    VH::HeldValueAttachment outputWatch;
    VH::HeldValueAttachment mixWatch;
    VH::HeldValueAttachment bypassWatch;
    bool bypassed = false;
    // Rides on the display's refreshes, which the window gets anyway: an idle window wakes nothing of its own.
    juce::VBlankAttachment padRefresher { this, [this] { refreshPad(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevaneAudioProcessorEditor)
};
