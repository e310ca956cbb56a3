#pragma once

#include <string_view>

namespace VH
{
/** Whether JUCE's XML parser can safely be given these bytes. It reads past the end of text that is not valid
    UTF-8 or that ends inside a malformed character reference, it never returns from a processing instruction
    followed by text inside an element, and it expands entities a document type declares. JUCE writes valid UTF-8,
    only the five named entities and numeric references, no comment, CDATA section or document type, and no
    processing instruction after the XML declaration, so refusing anything else loses no document JUCE made. */
bool isXmlJuceCanRead (const char* text, int numBytes);
} // namespace VH
