namespace VH
{
namespace
{
    // JUCE's parser never returns from a processing instruction followed by text inside an element, so the only
    // one allowed is the XML declaration, where the document starts.
    bool hasOnlyTheDeclaration (std::string_view document)
    {
        const auto firstInstruction = document.find ("<?");

        if (firstInstruction == std::string_view::npos)
            return true;

        if (firstInstruction != document.find_first_not_of (" \t\r\n\xef\xbb\xbf")
            || document.compare (firstInstruction, 5, "<?xml") != 0)
            return false;

        const auto declarationEnd = document.find ("?>", firstInstruction);
        return declarationEnd == std::string_view::npos
               || document.find ("<?", declarationEnd) == std::string_view::npos;
    }

    bool isDigitIn (char character, bool hexadecimal)
    {
        return (character >= '0' && character <= '9')
               || (hexadecimal && ((character >= 'a' && character <= 'f') || (character >= 'A' && character <= 'F')));
    }

    /** The length of the entity or character reference that starts the text, or 0 when it is none JUCE writes. */
    size_t referenceLength (std::string_view text)
    {
        for (const std::string_view entity : { "&amp;", "&lt;", "&gt;", "&quot;", "&apos;" })
            if (text.substr (0, entity.size()) == entity)
                return entity.size();

        const auto hexadecimal = text.substr (0, 3) == "&#x" || text.substr (0, 3) == "&#X";

        if (! hexadecimal && text.substr (0, 2) != "&#")
            return 0;

        const size_t firstDigit = hexadecimal ? 3 : 2;
        const size_t maxDigits = hexadecimal ? 8 : 10;
        auto end = firstDigit;

        while (end < text.size() && end - firstDigit < maxDigits && isDigitIn (text[end], hexadecimal))
            ++end;

        return end > firstDigit && end < text.size() && text[end] == ';' ? end + 1 : 0;
    }

    // JUCE's parser steps past the end of the text on some malformed references, and expands entities declared
    // in a document type as texts of their own. JUCE writes only the five named entities and numeric
    // references, so every '&' must start one of those.
    bool hasOnlyWellFormedReferences (std::string_view document)
    {
        for (auto ampersand = document.find ('&'); ampersand != std::string_view::npos;
             ampersand = document.find ('&', ampersand + 1))
            if (referenceLength (document.substr (ampersand)) == 0)
                return false;

        return true;
    }
} // namespace

bool isXmlJuceCanRead (const char* text, int numBytes)
{
    if (numBytes > 0 && ! juce::CharPointer_UTF8::isValidString (text, numBytes))
        return false;

    // The text ends at its first zero byte, as a juce::String made from it does.
    const auto length = numBytes > 0 ? std::find (text, text + numBytes, '\0') - text : 0;
    const std::string_view document (text, static_cast<size_t> (length));

    // JUCE writes no comment, CDATA section or document type: "<!" starts nothing it made.
    return document.find ("<!") == std::string_view::npos && hasOnlyTheDeclaration (document)
           && hasOnlyWellFormedReferences (document);
}
} // namespace VH
