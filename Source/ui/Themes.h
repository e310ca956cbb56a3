#pragma once

#include <JuceHeader.h>

namespace Themes
{
/** The Custom theme's colours until the user stores others. */
inline const VH::ThemeColours defaultCustomColours { juce::Colour (0xff000000), juce::Colour (0xffffffff),
                                                     juce::Colour (0xff474747), juce::Colour (0xff999999) };

/** The eleven themes the settings offer, in order; the last, "Custom", takes the user's stored colours. */
std::vector<VH::Theme> makeThemes();
} // namespace Themes
