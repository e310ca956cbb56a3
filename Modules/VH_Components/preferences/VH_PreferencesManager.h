#pragma once

namespace VH
{
/** A preference holding a whole number, with the value it has when missing or malformed. */
struct IntPreference
{
    const char* key;
    int fallback;
};

/** A preference holding a colour as an ARGB hex text, with the colour it has when missing. */
struct ColourPreference
{
    const char* key;
    juce::Colour fallback;
};

/** The per-user preferences file that every instance of a plug-in shares: "<application name>.preferences" in the
    vendor's folder. Its values are read when the store is made: a file JUCE's XML parser cannot read is removed
    first, and a value it could not read back is dropped. Every write reaches the disk before it returns. */
class PreferencesManager : public juce::ApplicationProperties
{
public:
    explicit PreferencesManager (const juce::String& applicationName);

    /** The stored whole number, or the fallback when it is missing or not a whole number. */
    int read (const IntPreference& preference);

    /** The stored 1-based choice among `numChoices`, or the fallback when it is missing, malformed or out of range,
        so that it can always index a list of that many entries. */
    int readChoice (const IntPreference& preference, int numChoices);

    /** The stored colour, read as juce::Colour::fromString reads it: only the hex digits count, so "#ff0000" has
        six of them and is a transparent red. */
    juce::Colour read (const ColourPreference& preference);

    /** Stores the value and saves at once. A failed save is ignored: the value still applies in this session. */
    void write (const IntPreference& preference, int value);
    void write (const ColourPreference& preference, juce::Colour colour);

private:
    void store (const char* key, const juce::var& value);
};
} // namespace VH
