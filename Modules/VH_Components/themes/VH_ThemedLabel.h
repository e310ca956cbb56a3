#pragma once

namespace VH
{
/** A label whose text takes one colour of the current theme, looked up each time it paints. An editable one also
    writes in that colour while it is edited, and selects in the accent. */
class ThemedLabel : public juce::Label
{
public:
    /** `role` is the theme colour of the text, such as `&ThemeColours::text`. */
    ThemedLabel (const ThemeList& themes, juce::Colour ThemeColours::*role);
    ~ThemedLabel() override;

    void paint (juce::Graphics& g) override;

private:
    const ThemeList& themes;
    juce::Colour ThemeColours::*role;
};
} // namespace VH
