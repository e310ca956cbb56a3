namespace VH
{
bool isXmlJuceCanRead (const char* text, int numBytes)
{
    if (numBytes > 0 && ! juce::CharPointer_UTF8::isValidString (text, numBytes))
        return false;

    // The text ends at its first zero byte, as a juce::String made from it does.
    const auto length = numBytes > 0 ? std::find (text, text + numBytes, '\0') - text : 0;
    const std::string_view document (text, static_cast<size_t> (length));
    const auto firstInstruction = document.find ("<?");

    if (firstInstruction == std::string_view::npos)
        return true;

    // Only the XML declaration, where the document starts.
    if (firstInstruction != document.find_first_not_of (" \t\r\n\xef\xbb\xbf")
        || document.compare (firstInstruction, 5, "<?xml") != 0)
        return false;

    const auto declarationEnd = document.find ("?>", firstInstruction);
    return declarationEnd == std::string_view::npos || document.find ("<?", declarationEnd) == std::string_view::npos;
}
} // namespace VH
