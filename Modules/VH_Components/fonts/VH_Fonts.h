#pragma once

#include <BinaryData.h>

namespace VH
{
/** The interface's one text font, Days One, loaded once from the embedded file.
    The next call changes the height of the same object: use or copy the result at once. */
static inline juce::Font& getFontDaysOne (float height)
{
    static juce::Font font = []
    {
        auto loaded = Compat::makeFont (
            juce::Typeface::createSystemTypefaceFor (BinaryData::DaysOne_400Regular_ttf,
                                                     static_cast<size_t> (BinaryData::DaysOne_400Regular_ttfSize)),
            1.0f);

        // Laying out one glyph before the cache exists makes JUCE's leak counters for glyphs outlive it,
        // so they do not report the cached glyphs as leaks at unload.
        Compat::getStringWidth (loaded, "A");
        return loaded;
    }();

    font.setHeight (height);

    // Fitted text is shrunk or elided, never squeezed sideways.
    juce::Font::setDefaultMinimumHorizontalScaleFactor (1.0f);
    return font;
}
} // namespace VH
