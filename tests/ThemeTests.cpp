#include "PluginProcessor.h"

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
    ASSERT_EQ (processor.themes.size(), std::size (expected));

    for (size_t i = 0; i < std::size (expected); ++i)
    {
        const auto& theme = processor.themes[i];
        EXPECT_EQ (theme.name, expected[i].name) << i;
        EXPECT_EQ (theme.background, juce::Colour (expected[i].background)) << theme.name;
        EXPECT_EQ (theme.text, juce::Colour (expected[i].text)) << theme.name;
        EXPECT_EQ (theme.dimmed, juce::Colour (expected[i].dimmed)) << theme.name;
        EXPECT_EQ (theme.accent, juce::Colour (expected[i].accent)) << theme.name;
    }
}

TEST (Themes, AFreshProcessorUsesTheFirstThemeAndFollowsTheIndex)
{
    BrevaneAudioProcessor processor;

    EXPECT_EQ (processor.themeIndex, 0);
    EXPECT_EQ (processor.getCurrentTheme().name, "Origin");
    EXPECT_EQ (processor.themeList, &processor.themes);

    processor.themeIndex = 6;
    EXPECT_EQ (processor.getCurrentTheme().name, "Night Shift");
}
} // namespace
