#include "PluginProcessor.h"
#include "ui/Themes.h"

#include <gtest/gtest.h>

namespace
{
TEST (Themes, TheElevenThemesInOrderWithTheirColours)
{
    struct Case
    {
        const char* name;
        juce::uint32 background, text, dimmed, accent;
    };

    const Case expected[] = {
        { "Origin", 0xfffdf9fc, 0xff1f363d, 0xffcfcbcd, 0xff40798c },
        { "Jungle", 0xff353d2f, 0xffeaf0ce, 0xff515b3a, 0xffbbbe64 },
        { "Spotless", 0xfffcfcfc, 0xff2e294e, 0xffe1e1e1, 0xfff7567c },
        { "Backup", 0xff475b5a, 0xffd5c67a, 0xff2c3939, 0xff06a77d },
        { "For Ukraine", 0xffffd700, 0xff1b1725, 0xffe3bf00, 0xff0057b7 },
        { "Glacier", 0xffb8c5d6, 0xff272d2d, 0xffcbd8e9, 0xffedf5fc },
        { "Night Shift", 0xff151515, 0xffd3d0cb, 0xff252525, 0xffb57ba6 },
        { "Cartoon", 0xffdb504a, 0xff254441, 0xffff6f59, 0xffeadfd6 },
        { "Past", 0xffccb69b, 0xff473144, 0xffb8a48c, 0xffaf1b3f },
        { "Varnhold", 0xff292929, 0xfff1f1f1, 0xff5f5b57, 0xffe3a74d },
        { "Custom", 0xff000000, 0xffffffff, 0xff474747, 0xff999999 },
    };

    BrevaneAudioProcessor processor;
    const auto& themes = processor.themes.getThemes();
    ASSERT_EQ (themes.size(), std::size (expected));

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& theme = themes[i];
        EXPECT_EQ (theme.name, expected[i].name) << i;
        EXPECT_EQ (theme.colours.background, juce::Colour (expected[i].background)) << theme.name;
        EXPECT_EQ (theme.colours.text, juce::Colour (expected[i].text)) << theme.name;
        EXPECT_EQ (theme.colours.dimmed, juce::Colour (expected[i].dimmed)) << theme.name;
        EXPECT_EQ (theme.colours.accent, juce::Colour (expected[i].accent)) << theme.name;
    }
}

TEST (Themes, AFreshProcessorUsesTheFirstThemeAndFollowsTheSelection)
{
    BrevaneAudioProcessor processor;

    EXPECT_EQ (processor.themes.getSelectedIndex(), 0);
    EXPECT_EQ (processor.themes.getCurrentTheme().name, "Origin");

    processor.themes.select (6);
    EXPECT_EQ (processor.themes.getSelectedIndex(), 6);
    EXPECT_EQ (processor.themes.getCurrentTheme().name, "Night Shift");
    EXPECT_EQ (processor.themes.getCurrentTheme().colours.background, juce::Colour (0xff151515));
}

TEST (Themes, EachProcessorHasItsOwnSelectionAndCustomColours)
{
    BrevaneAudioProcessor first, second;
    const VH::ThemeColours mine { juce::Colour (0xff102030), juce::Colour (0xffa0b0c0), juce::Colour (0xff405060),
                                  juce::Colour (0xffe07a5f) };

    first.themes.select (10);
    first.themes.setCustomColours (mine);

    EXPECT_EQ (first.themes.getCurrentTheme().colours.accent, mine.accent);
    EXPECT_EQ (second.themes.getSelectedIndex(), 0);
    EXPECT_EQ (second.themes.getThemes().back().colours.accent, Themes::defaultCustomColours.accent);
}

TEST (Themes, CustomColoursReplaceOnlyTheLastThemesColours)
{
    VH::ThemeList themes (Themes::makeThemes());
    const auto before = Themes::makeThemes();
    const VH::ThemeColours mine { juce::Colour (0xff102030), juce::Colour (0xffa0b0c0), juce::Colour (0xff405060),
                                  juce::Colour (0xffe07a5f) };

    themes.setCustomColours (mine);

    const auto& after = themes.getThemes();
    ASSERT_EQ (after.size(), before.size());
    EXPECT_EQ (after.back().name, "Custom");
    EXPECT_EQ (after.back().colours.background, mine.background);
    EXPECT_EQ (after.back().colours.text, mine.text);
    EXPECT_EQ (after.back().colours.dimmed, mine.dimmed);
    EXPECT_EQ (after.back().colours.accent, mine.accent);

    for (size_t i = 0; i + 1 < after.size(); ++i)
    {
        EXPECT_EQ (after[i].name, before[i].name);
        EXPECT_EQ (after[i].colours.text, before[i].colours.text) << after[i].name;
    }

    // Colours set while another theme is chosen show once the Custom theme is.
    EXPECT_EQ (themes.getCurrentTheme().name, "Origin");
    themes.select (10);
    EXPECT_EQ (themes.getCurrentTheme().colours.background, mine.background);
}
} // namespace
