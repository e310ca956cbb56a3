#pragma once

#include <JuceHeader.h>

namespace Fonts
{
/** The interface's one text font, Days One, compiled into the plug-in, at the given height. */
juce::Font daysOne (float height);
} // namespace Fonts
