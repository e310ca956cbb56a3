namespace VH
{
EmbeddedFont::EmbeddedFont (const void* fontFileData, size_t numBytes)
    : font (Compat::makeFont (juce::Typeface::createSystemTypefaceFor (fontFileData, numBytes), 1.0f))
{
    // Laying out one glyph while the font is loaded makes JUCE's leak counters for glyphs outlive it,
    // so they do not report its cached glyphs as leaks at unload.
    Compat::getStringWidth (font, "A");
}

juce::Font EmbeddedFont::withHeight (float height) const { return font.withHeight (height); }
} // namespace VH
