/*
 * Tracks the chosen theme; custom colours overwrite only the last theme, whose name is kept.
 */
namespace VH
{
ThemeList::ThemeList (std::vector<Theme> themesToChooseFrom) : themes (std::move (themesToChooseFrom))
{
    jassert (! themes.empty());
}

void ThemeList::select (int index)
{
    jassert (juce::isPositiveAndBelow (index, themes.size()));
    // With three themes, index 5 selects 2 and -1 selects 0.
    selected = static_cast<size_t> (juce::jlimit (0, static_cast<int> (themes.size()) - 1, index));
}

void ThemeList::setCustomColours (const ThemeColours& colours) { themes.back().colours = colours; }
} // namespace VH
