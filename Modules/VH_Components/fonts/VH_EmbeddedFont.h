#pragma once

namespace VH
{
/** A font file compiled into a plug-in, loaded once from its bytes; hands out fonts at any height by value. */
class EmbeddedFont
{
public:
    /** The bytes must hold a TrueType or OpenType file. */
    EmbeddedFont (const void* fontFileData, size_t numBytes);

    juce::Font withHeight (float height) const;

private:
    juce::Font font;
};
} // namespace VH
