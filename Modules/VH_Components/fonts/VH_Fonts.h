#pragma once

#include <BinaryData.h>

namespace VH
{
/** The interface's one text font, Days One, loaded once from the embedded file.
    The next call changes the height of the same object: use or copy the result at once. */
static inline juce::Font& getFontDaysOne (float height)
{
    static juce::Font font = Compat::makeFont (
        juce::Typeface::createSystemTypefaceFor (BinaryData::DaysOne_400Regular_ttf,
                                                 static_cast<size_t> (BinaryData::DaysOne_400Regular_ttfSize)),
        height);

    font.setHeight (height);

    // Fitted text is shrunk or elided, never squeezed sideways.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (1.0f);
    return font;
}
} // namespace VH
