namespace VH
{
ThemedLabel::ThemedLabel (const ThemeList& themesToDrawWith, juce::Colour ThemeColours::*colourRole)
    : themes (themesToDrawWith), role (colourRole)
{
}

ThemedLabel::~ThemedLabel() {}

void ThemedLabel::paint (juce::Graphics& g)
{
    // JUCE draws a label from its colour IDs, and hands them on to the text editor it opens.
    const auto& theme = themes.getCurrentTheme().colours;
    setColour (textColourId, theme.*role);

    if (isEditable())
    {
        setColour (textWhenEditingColourId, theme.*role);
        setColour (juce::TextEditor::highlightColourId, theme.accent);
    }

    Label::paint (g);
}
} // namespace VH
