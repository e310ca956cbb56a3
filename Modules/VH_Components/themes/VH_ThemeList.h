#pragma once

namespace VH
{
/** The four colours every part of the interface draws with, in role order. */
struct ThemeColours
{
    juce::Colour background;
    /** Text, labels, icons and the main colour of drawn controls. */
    juce::Colour text;
    /** Secondary lines and dim text. */
    juce::Colour dimmed;
    /** Highlights. */
    juce::Colour accent;
};

/** A set of colours under the name the theme choice shows. */
struct Theme
{
    juce::String name;
    ThemeColours colours;
};

/** The themes a user chooses from and the one chosen. The last theme is the user's own: its colours can be
    replaced, its name stays. */
class ThemeList
{
public:
    explicit ThemeList (std::vector<Theme> themes);

    const std::vector<Theme>& getThemes() const noexcept { return themes; }
    int getSelectedIndex() const noexcept { return static_cast<int> (selected); }
    /** The theme the interface draws with now. */
    const Theme& getCurrentTheme() const noexcept { return themes[selected]; }

    void select (int index);
    void setCustomColours (const ThemeColours& colours);

private:
    std::vector<Theme> themes;
    size_t selected = 0;
};
} // namespace VH
