/*
 * Reads and writes the Custom theme's four colours as separate preferences, pairing each key with
 * a member of ThemeColours and with that member's default Custom colour.
 */
#include "UserPreferences.h"

#include "Themes.h"

namespace
{
struct CustomColourKey
{
    const char* key;
    // A pointer to one colour member, so a single loop reads or writes all four roles.
    juce::Colour VH::ThemeColours::*role;
};

constexpr CustomColourKey customColourKeys[] = {
    { "custom_theme_background", &VH::ThemeColours::background },
    { "custom_theme_text", &VH::ThemeColours::text },
    { "custom_theme_dimmed", &VH::ThemeColours::dimmed },
    { "custom_theme_accent", &VH::ThemeColours::accent },
};

// Each preference carries the default Custom colour for its role alongside its key.
VH::ColourPreference preferenceFor (const CustomColourKey& colour)
{
    return { colour.key, Themes::defaultCustomColours.*colour.role };
}
} // namespace

VH::ThemeColours UserPreferences::readCustomColours (VH::PreferencesManager& preferences)
{
    VH::ThemeColours colours;

    // Fills each role from its own key.
    for (const auto& colour : customColourKeys)
        colours.*colour.role = preferences.read (preferenceFor (colour));

    return colours;
}

void UserPreferences::writeCustomColours (VH::PreferencesManager& preferences, const VH::ThemeColours& colours)
{
    for (const auto& colour : customColourKeys)
        preferences.write (preferenceFor (colour), colours.*colour.role);
}
