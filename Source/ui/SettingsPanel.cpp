#include "SettingsPanel.h"

#include "Fonts.h"
#include "LayoutMaths.h"
#include "UserPreferences.h"

using LayoutMaths::toFloat;
using LayoutMaths::trunc;

namespace
{
constexpr auto version = JucePlugin_VersionString;

void setFontIfChanged (juce::Label& label, const juce::Font& font)
{
    if (label.getFont() != font)
        label.setFont (font);
}

/** A combo box's bounds inside its share of a row. */
juce::Rectangle<int> insetBox (juce::Rectangle<int> area)
{
    return area.reduced (trunc (toFloat (area.getWidth()) / 9.5f), trunc (toFloat (area.getHeight()) / 7.0f));
}

// The panel's corner and outline follow its height; the custom theme editor's follow the panel's alike.
constexpr auto cornerDivisor = 40.0f;
constexpr auto outlineDivisor = 75.0f;
} // namespace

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

const VH::VHLogo::Ratios SettingsPanel::logoRatios = []
{
    VH::VHLogo::Ratios ratios;
    ratios.leftLink = 2.47f;
    ratios.gap = 37.0f;
    ratios.separatorInset = 6.0f;
    return ratios;
}();

SettingsPanel::SettingsPanel (VH::ThemeList& themesToChooseFrom,
                              VH::PreferencesManager& preferencesToUse,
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
      logo (themesToChooseFrom, VH::Web::versionCheckPage ("Plugin-Brevane", version), Fonts::daysOne (20.0f))
{
    const auto addLabel =
        [this] (juce::Label& label, const char* id, const juce::String& text, juce::Justification placing)
    {
        label.setComponentID (id);
        label.setText (text, juce::dontSendNotification);
        label.setJustificationType (placing);
        addAndMakeVisible (label);
    };

    addLabel (versionLabel, "Version", juce::String ("v") + version, juce::Justification::centred);

    for (const auto& theme : themes.getThemes())
        themeBox.addItem (theme.name, themeBox.getNumItems() + 1);

    themeBox.setComponentID ("Theme");
    themeBoxLook.ratios = boxRatios;
    themeBox.setLookAndFeel (&themeBoxLook);
    themeBox.onChange = [this] { themeChanged(); };
    // Asynchronous, so the stored choice reaches the theme list and the editor once the window is built.
    themeBox.setSelectedId (preferences.readChoice (UserPreferences::theme, themeBox.getNumItems()),
                            juce::sendNotificationAsync);
    addAndMakeVisible (themeBox);

    addLabel (themeLabel, "ThemeLabel", "GUI", juce::Justification::centredLeft);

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
    addChildComponent (customThemeButton);
    customThemeButton.setInterceptsMouseClicks (false, false);

    logo.setComponentID ("Logo");
    logo.ratios = logoRatios;
    addAndMakeVisible (logo);

    // Added last, so it lies above everything else when shown.
    customThemeMenu.setComponentID ("CustomTheme");
    addChildComponent (customThemeMenu);
    customThemeMenu.hide();

    // The stored custom colours apply even while another theme is chosen, so switching to "Custom" shows them.
    const auto customColours = UserPreferences::readCustomColours (preferences);
    themes.setCustomColours (customColours);
    customThemeMenu.setCustomColours (customColours);
}

SettingsPanel::~SettingsPanel() {}

void SettingsPanel::themeChanged()
{
    const auto id = themeBox.getSelectedId();
    preferences.write (UserPreferences::theme, id);
    themes.select (id - 1);

    // With the Custom theme, the last, the gear that opens the colour editor takes the place of the box's arrows.
    const auto custom = id == themeBox.getNumItems();
    themeBoxLook.drawArrow = ! custom;
    customThemeButton.setVisible (custom);
    customThemeButton.setInterceptsMouseClicks (custom, custom);
    onThemeChanged();
}

void SettingsPanel::frameRateChanged()
{
    const auto id = frameRateBox.getSelectedId();
    preferences.write (UserPreferences::fps, id);
    selectedFrameRate = frameRateOptions[static_cast<size_t> (id - 1)];
}

void SettingsPanel::customColoursEdited (const VH::ThemeColours& colours)
{
    UserPreferences::writeCustomColours (preferences, colours);
    themes.setCustomColours (colours);
    onThemeChanged();
}

void SettingsPanel::resized()
{
    cornerRadius = toFloat (getHeight()) / cornerDivisor;
    outlineThickness = toFloat (getHeight()) / outlineDivisor;
    OverlayPanel::resized();

    customThemeMenu.setBounds (getLocalBounds());

    const auto panel = panelBounds;
    auto rest = panel;

    const auto versionBounds = rest.removeFromTop (trunc (toFloat (panel.getHeight()) * 0.25f));
    setFontIfChanged (versionLabel, Fonts::daysOne (toFloat (versionBounds.getHeight()) * 0.5f));

    const auto indent = trunc (toFloat (panel.getWidth()) / 14.0f);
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
        return std::pair { juce::Rectangle<int> (panel.getX() + indent, row.getY(), labelWidth, row.getHeight()),
                           insetBox ({ panel.getX() + labelWidth, row.getY(), boxWidth, row.getHeight() }) };
    };

    const auto themeRow = rest.removeFromTop (rowHeight);
    const auto [themeLabelBounds, themeBoxBounds] = labelAndBox (themeRow);
    const auto [frameRateLabelBounds, frameRateBoxBounds] = labelAndBox (rest.removeFromTop (rowHeight));

    // The gear sits at the right end of the theme row, over the place of the box's arrows.
    const auto gearSide =
        juce::jmin (trunc (toFloat (boxShare) / (toFloat (boxShare) / toFloat (rowHeight))), boxShare);
    const auto gearBounds = juce::Rectangle<int> (panel.getRight() - (trunc (toFloat (boxShare) / 8.5f) + gearSide),
                                                  themeRow.getY(), gearSide, themeRow.getHeight())
                                .reduced (trunc (toFloat (gearSide) / 3.5f));

    // The logo sits in what is left, a little above its middle.
    const auto logoArea =
        rest.reduced (trunc (toFloat (rest.getWidth()) / 6.5f), trunc (toFloat (rest.getHeight()) / 6.0f));
    const auto logoBounds = logoArea.translated (0, -trunc (toFloat (logoArea.getHeight()) / 20.0f));

    for (auto* look : { &themeBoxLook, &frameRateBoxLook })
    {
        look->boxFont = Fonts::daysOne (toFloat (themeBoxBounds.getHeight()) / 1.3f);
        look->menuFont = look->boxFont;
    }

    versionLabel.setBounds (versionBounds);
    themeLabel.setBounds (themeLabelBounds);
    themeBox.setBounds (themeBoxBounds);
    customThemeButton.setBounds (gearBounds);
    frameRateLabel.setBounds (frameRateLabelBounds);
    frameRateBox.setBounds (frameRateBoxBounds);
    logo.setBounds (logoBounds);
}
