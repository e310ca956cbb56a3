#pragma once

// The one place that knows which JUCE major version we build against.
namespace VH::Compat
{
#if JUCE_MAJOR_VERSION >= 8
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    return juce::Font (juce::FontOptions (typeface).withHeight (height));
}

inline juce::Font makeFont (float height) { return juce::Font (juce::FontOptions (height)); }
#else
inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
{
    juce::Font font (typeface);
    font.setHeight (height);
    return font;
}

inline juce::Font makeFont (float height) { return juce::Font (height); }
#endif
} // namespace VH::Compat
