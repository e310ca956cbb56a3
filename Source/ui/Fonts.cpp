#include "Fonts.h"

#include <BinaryData.h>

juce::Font Fonts::daysOne (float height)
{
    static const VH::EmbeddedFont font = []
    {
        // Fitted text is shrunk or elided, never squeezed sideways.
        juce::Font::setDefaultMinimumHorizontalScaleFactor (1.0f);
        return VH::EmbeddedFont (BinaryData::DaysOne_400Regular_ttf,
                                 static_cast<size_t> (BinaryData::DaysOne_400Regular_ttfSize));
    }();

    return font.withHeight (height);
}
