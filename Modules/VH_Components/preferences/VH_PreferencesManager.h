#pragma once

namespace VH
{
/** A preference holding a whole number, with the value it has when missing or malformed. */
struct IntPreference
{
    const char* key;
    int fallback;
};

/** A preference holding a text (colours are ARGB hex texts), with the value it has when missing. */
struct TextPreference
{
    const char* key;
    const char* fallback;
};

/** Every key of the preferences file. */
namespace Preferences
{
    inline constexpr IntPreference width { "width", 400 };
    /** 1-based position in the theme list; 11 is the Custom theme. */
    inline constexpr IntPreference theme { "theme", 1 };
    /** 1-based position among the refresh rates 30, 60 and 144 Hz. */
    inline constexpr IntPreference fps { "fps", 2 };
    inline constexpr TextPreference customThemeBackground { "custom_theme_background", "ff000000" };
    inline constexpr TextPreference customThemeText { "custom_theme_text", "ffFFFFFF" };
    inline constexpr TextPreference customThemeDimmed { "custom_theme_dimmed", "ff474747" };
    inline constexpr TextPreference customThemeAccent { "custom_theme_accent", "ff999999" };
} // namespace Preferences

/** The per-user preferences file that every instance of the plug-in shares.
    Nothing is read until the first access; every write reaches the disk before it returns. */
class PreferencesManager : public juce::ApplicationProperties
{
public:
    PreferencesManager();

    /** The stored whole number, or the fallback when it is missing or not a whole number. */
    int read (const IntPreference& preference);

    /** The stored 1-based choice among `numChoices`, or the fallback when it is missing, malformed or out of range,
        so that it can always index a list of that many entries. */
    int readChoice (const IntPreference& preference, int numChoices);

    juce::String read (const TextPreference& preference);

    /** Stores the value and saves at once. A failed save is ignored: the value still applies in this session. */
    void write (const IntPreference& preference, int value);
    void write (const TextPreference& preference, const juce::String& value);

private:
    void store (const char* key, const juce::var& value);
};
} // namespace VH
