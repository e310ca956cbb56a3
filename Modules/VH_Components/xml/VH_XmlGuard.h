#pragma once

#include <string_view>

namespace VH
{
/** Whether JUCE's XML parser can safely be given these bytes. It reads past the end of text that is not valid
    UTF-8 or that ends inside a "&#x" character reference, and it never returns from a processing instruction
    followed by text inside an element. What JUCE writes is valid UTF-8 with every reference closed, no document
    type and no processing instruction after the XML declaration, so refusing anything else loses no document JUCE
    made. */
bool isXmlJuceCanRead (const char* text, int numBytes);
} // namespace VH
