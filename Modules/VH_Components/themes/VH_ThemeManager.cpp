/*
 * Copies four stored custom colour preferences into a theme's background, text, dimmed and accent
 * roles, one preference per role, leaving the theme's name untouched.
 */
namespace VH::ThemeManager
{
void loadCustomColours (PreferencesManager& preferences, Theme& theme)
{
    theme.background = juce::Colour::fromString (preferences.read (Preferences::customThemeBackground));
    theme.text = juce::Colour::fromString (preferences.read (Preferences::customThemeText));
    theme.dimmed = juce::Colour::fromString (preferences.read (Preferences::customThemeDimmed));
    theme.accent = juce::Colour::fromString (preferences.read (Preferences::customThemeAccent));
}
} // namespace VH::ThemeManager
