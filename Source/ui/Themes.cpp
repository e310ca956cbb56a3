/*
 * Builds the theme list in menu order: ten fixed themes, each from four packed colour values, and
 * a last one named Custom whose colours start as defaultCustomColours.
 */
#include "Themes.h"

std::vector<VH::Theme> Themes::makeThemes()
{
    // The four values fill the theme's colours in the order background, text, dimmed, accent.
    const auto theme =
        [] (const char* name, juce::uint32 background, juce::uint32 text, juce::uint32 dimmed, juce::uint32 accent)
    {
        return VH::Theme { name,
                           { juce::Colour (background), juce::Colour (text), juce::Colour (dimmed),
                             juce::Colour (accent) } };
    };

    // This order is the order of the settings menu; Custom stays last.
    return {
        theme ("Origin", 0xfffdf9fc, 0xff1f363d, 0xffcfcbcd, 0xff40798c),
        theme ("Jungle", 0xff353d2f, 0xffeaf0ce, 0xff515b3a, 0xffbbbe64),
        theme ("Spotless", 0xfffcfcfc, 0xff2e294e, 0xffe1e1e1, 0xfff7567c),
        theme ("Backup", 0xff475b5a, 0xffd5c67a, 0xff2c3939, 0xff06a77d),
        theme ("For Ukraine", 0xffffd700, 0xff1b1725, 0xffe3bf00, 0xff0057b7),
        theme ("Glacier", 0xffb8c5d6, 0xff272d2d, 0xffcbd8e9, 0xffedf5fc),
        theme ("Night Shift", 0xff151515, 0xffd3d0cb, 0xff252525, 0xffb57ba6),
        theme ("Cartoon", 0xffdb504a, 0xff254441, 0xffff6f59, 0xffeadfd6),
        theme ("Past", 0xffccb69b, 0xff473144, 0xffb8a48c, 0xffaf1b3f),
        theme ("Varnhold", 0xff292929, 0xfff1f1f1, 0xff5f5b57, 0xffe3a74d),
        VH::Theme { "Custom", defaultCustomColours },
    };
}
