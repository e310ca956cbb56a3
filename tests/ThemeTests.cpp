/*
 * Checks the themes: their fixed names and order, and that every role colour is opaque and
 * contrasts enough with the background. It also checks that each processor keeps its own selection
 * and custom colours, that setting custom colours touches only the last theme, and that themed
 * labels and the settings list follow the current selection. contrast gives the measure the
 * readability test relies on, and roles gathers a theme's four colours so that whole themes
 * compare in one expression.
 */
#include "support/EditorTestSupport.h"
#include "ui/Fonts.h"
#include "ui/Themes.h"

using namespace EditorTest;

namespace
{
/** How far apart two colours are to the eye: the ratio of their relative luminances, each lifted by 0.05, from 1 for
    the same luminance to 21 for black against white. */
double contrast (juce::Colour a, juce::Colour b)
{
    const auto luminance = [] (juce::Colour colour)
    {
        // Turns an 8-bit sRGB channel into linear light: a straight segment up to 0.03928, then
        // the 2.4 power curve.
        const auto linear = [] (juce::uint8 channel)
        {
            const auto value = channel / 255.0;
            return value <= 0.03928 ? value / 12.92 : std::pow ((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear (colour.getRed()) + 0.7152 * linear (colour.getGreen())
               + 0.0722 * linear (colour.getBlue());
    };

    const auto first = luminance (a), second = luminance (b);
    // The lighter luminance always goes on top, so argument order does not matter. For black and
    // white this is (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max (first, second) + 0.05) / (std::min (first, second) + 0.05);
}

// The fixed order lets two sets of colours compare with a single EXPECT_EQ.
std::array<juce::Colour, 4> roles (const VH::ThemeColours& colours)
{
    return { colours.background, colours.text, colours.dimmed, colours.accent };
}

// Opaque colours that the tests below install as custom colours.
const VH::ThemeColours someColours { juce::Colour (0xff102030), juce::Colour (0xffa0b0c0), juce::Colour (0xff405060),
                                     juce::Colour (0xffe07a5f) };

TEST (Themes, ElevenThemesInTheOrderTheStoredChoiceCountsThem)
{
    // The "theme" preference stores a 1-based position: a theme must never move, nor its name change.
    const juce::StringArray names { "Origin",      "Jungle",  "Spotless", "Backup",   "For Ukraine", "Glacier",
                                    "Night Shift", "Cartoon", "Past",     "Varnhold", "Custom" };

    juce::StringArray actual;
    for (const auto& theme : Themes::makeThemes())
        actual.add (theme.name);

    // Reordering or renaming a theme would make a stored position pick another one.
    EXPECT_EQ (actual, names);
}

TEST (Themes, EveryThemeCanBeRead)
{
    for (const auto& theme : Themes::makeThemes())
    {
        const auto& colours = theme.colours;

        // The window is filled with the background and never shows what lies under it.
        for (const auto colour : roles (colours))
            EXPECT_TRUE (colour.isOpaque()) << theme.name << ": " << colour.toDisplayString (true);

        // Text, labels and controls stand out from the background, and so does the accent of a chosen mode, whose
        // label is written in the background colour.
        EXPECT_GE (contrast (colours.text, colours.background), 2.5) << theme.name;
        // The accent has a lower bar, 1.5, than the text's 2.5.
        EXPECT_GE (contrast (colours.accent, colours.background), 1.5) << theme.name;

        // Secondary lines show, but less than the text.
        EXPECT_GE (contrast (colours.dimmed, colours.background), 1.15) << theme.name;
        // Strictly below the text's contrast, so dimmed lines read as secondary.
        EXPECT_LT (contrast (colours.dimmed, colours.background), contrast (colours.text, colours.background))
            << theme.name;
    }
}

TEST (Themes, TheContrastMeasureSpansOneToTwentyOne)
{
    EXPECT_NEAR (contrast (juce::Colours::black, juce::Colours::white), 21.0, 1.0e-9);
    EXPECT_NEAR (contrast (juce::Colours::white, juce::Colours::black), 21.0, 1.0e-9);
    EXPECT_NEAR (contrast (juce::Colour (0xff40798c), juce::Colour (0xff40798c)), 1.0, 1.0e-9);
}

TEST (Themes, AFreshProcessorUsesTheFirstThemeAndFollowsTheSelection)
{
    BrevaneAudioProcessor processor;
    const auto& themes = processor.themes.getThemes();

    EXPECT_EQ (processor.themes.getSelectedIndex(), 0);
    // Compared by address: the current theme must be the list's own element, not a copy.
    EXPECT_EQ (&processor.themes.getCurrentTheme(), &themes.front());

    processor.themes.select (6);
    EXPECT_EQ (processor.themes.getSelectedIndex(), 6);
    EXPECT_EQ (&processor.themes.getCurrentTheme(), &themes[6]);
}

TEST (Themes, EachProcessorHasItsOwnSelectionAndCustomColours)
{
    BrevaneAudioProcessor first, second;

    // Index 10 is the last of the eleven themes, Custom.
    first.themes.select (10);
    first.themes.setCustomColours (someColours);

    EXPECT_EQ (first.themes.getCurrentTheme().colours.accent, someColours.accent);
    EXPECT_EQ (second.themes.getSelectedIndex(), 0);
    // The other instance still holds the default custom colours.
    EXPECT_EQ (roles (second.themes.getThemes().back().colours), roles (Themes::defaultCustomColours));
}

TEST (Themes, CustomColoursReplaceOnlyTheLastThemesColours)
{
    VH::ThemeList themes (Themes::makeThemes());
    // Built separately, so it keeps the unmodified colours for comparison.
    const auto before = Themes::makeThemes();

    themes.setCustomColours (someColours);

    const auto& after = themes.getThemes();
    ASSERT_EQ (after.size(), before.size());
    EXPECT_EQ (after.back().name, "Custom");
    EXPECT_EQ (roles (after.back().colours), roles (someColours));

    // Stops one short of the end, so Custom is skipped.
    for (size_t i = 0; i + 1 < after.size(); ++i)
    {
        EXPECT_EQ (after[i].name, before[i].name);
        EXPECT_EQ (roles (after[i].colours), roles (before[i].colours)) << after[i].name;
    }

    // Colours set while another theme is chosen show once the Custom theme is.
    EXPECT_EQ (themes.getSelectedIndex(), 0);
    themes.select (10);
    EXPECT_EQ (roles (themes.getCurrentTheme().colours), roles (someColours));
}

TEST (ThemedLabel, WritesInTheColourOfItsRoleInTheThemeChosenWhenItPaints)
{
    VH::ThemeList themes (Themes::makeThemes());

    struct Case
    {
        // Pointer to the ThemeColours member the label writes with.
        juce::Colour VH::ThemeColours::*role;
        bool editable;
    };

    const Case cases[] = { { &VH::ThemeColours::text, false }, { &VH::ThemeColours::dimmed, true } };

    for (const auto& c : cases)
    {
        VH::ThemedLabel label (themes, c.role);
        label.setText ("IIII", juce::dontSendNotification);
        label.setFont (Fonts::daysOne (30.0f));
        label.setEditable (c.editable);
        label.setSize (100, 40);

        // Switching after the label was built shows that it takes its colour when it paints, and
        // the indices include Custom.
        for (auto index : { 6, 0, 10 })
        {
            themes.select (index);
            const auto& colours = themes.getCurrentTheme().colours;
            const auto image = render (label);
            // At least one pixel must be exactly the role's colour.
            EXPECT_FALSE (Rendering::boundsOf (
                              image, [&] (juce::Colour pixel) { return pixel == colours.*c.role; }, image.getBounds())
                              .isEmpty())
                << index;

            if (! c.editable)
                continue;

            // While edited, the text editor writes in the same colour and selects in the accent.
            label.showEditor();
            auto* editor = label.getCurrentTextEditor();
            ASSERT_NE (editor, nullptr);
            EXPECT_EQ (editor->findColour (juce::TextEditor::textColourId), colours.*c.role) << index;
            EXPECT_EQ (editor->findColour (juce::TextEditor::highlightColourId), colours.accent) << index;
            // Passing true discards the edit, so the next round renders the same text.
            label.hideEditor (true);
        }
    }
}

TEST (Themes, TheSettingsListShowsEveryThemeByItsNameUnderItsStoredNumber)
{
    const TemporaryHome home;
    VH::ThemeList themes (Themes::makeThemes());
    VH::PreferencesManager preferences (UserPreferences::applicationName);
    BrevaneAudioProcessor processor;
    SettingsPanel panel (themes, preferences, processor, [] {});
    const SettingsChildren children (panel);
    ASSERT_TRUE (children.complete());

    const auto& list = themes.getThemes();
    // The combo box must hold one item per theme.
    ASSERT_EQ (children.themeBox->getNumItems(), static_cast<int> (list.size()));

    for (int index = 0; index < children.themeBox->getNumItems(); ++index)
    {
        EXPECT_EQ (children.themeBox->getItemText (index), list[static_cast<size_t> (index)].name);
        // Item IDs are the 1-based stored numbers, because JUCE combo boxes reserve ID 0 for no
        // selection.
        EXPECT_EQ (children.themeBox->getItemId (index), index + 1);
    }
}
} // namespace
