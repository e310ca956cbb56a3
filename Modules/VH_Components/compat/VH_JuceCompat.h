/*
 * Gives the module one way to make a font from a typeface at a height, a default font, and the
 * width of a text. The choice between JUCE 8's FontOptions and GlyphArrangement calls and the
 * older Font calls is made at compile time.
 */
#pragma once

// The one place that knows which JUCE major version we build against.
namespace VH::Compat
{
#if JUCE_MAJOR_VERSION >= 8
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (juce::FontOptions (typeface).withHeight (height));
}

inline juce::Font makeDefaultFont() { return juce::Font (juce::FontOptions()); }

inline float getStringWidth (const juce::Font& font, const juce::String& text)
{
    return juce::GlyphArrangement::getStringWidth (font, text);
}
#else
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}

inline juce::Font makeDefaultFont() { return juce::Font(); }

inline float getStringWidth (const juce::Font& font, const juce::String& text)
{
    return font.getStringWidthFloat (text);
}
#endif
} // namespace VH::Compat
