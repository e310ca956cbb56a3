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

    // JUCE's parser steps over the character after a malformed "&#x" reference, so one cut off by the end of the
    // text sends it past the end. A ';' after the last reference stops every reference before the end.
    bool hasEveryReferenceClosed (std::string_view document)
    {
        const auto lastReference = document.rfind ("&#");
        return lastReference == std::string_view::npos || document.find (';', lastReference) != std::string_view::npos;
    }
} // namespace

bool isXmlJuceCanRead (const char* text, int numBytes)
{
    if (numBytes > 0 && ! juce::CharPointer_UTF8::isValidString (text, numBytes))
        return false;

    // The text ends at its first zero byte, as a juce::String made from it does.
    const auto length = numBytes > 0 ? std::find (text, text + numBytes, '\0') - text : 0;
    const std::string_view document (text, static_cast<size_t> (length));

    // A document type declares entities, whose texts the parser reads as documents of their own: none is taken.
    return hasOnlyTheDeclaration (document) && hasEveryReferenceClosed (document)
           && document.find ("<!DOCTYPE") == std::string_view::npos;
}
} // namespace VH
