#pragma once

namespace VH
{
/** Edits the four colours of the user's own theme as hexadecimal codes and reports every accepted code at once.
    It is drawn in the current theme's colours, whichever theme that is. */
class CustomThemeMenu : public OverlayPanel
{
public:
    /** One row: the role's name, its editable "#RRGGBB" code and a round swatch of the colour. Its component ID is
        its name, the code's is "Code". */
    class ColourEditor : public juce::Component
    {
    public:
        /** Where the name, the code and the swatch go for one row size. */
        struct Layout
        {
            static Layout forSize (float width, float height);

            juce::Rectangle<float> nameArea;
            juce::Rectangle<float> textArea;
            juce::Rectangle<float> swatchArea;
            juce::Rectangle<int> labelBounds;
            float swatchLineThickness = 0.0f;
        };

        ColourEditor (const juce::String& name,
                      const ThemeList& themes,
                      const juce::Font& font,
                      juce::Colour& target,
                      std::function<void()> onChange);

        /** Shows an eight-digit ARGB text such as "ff1a2b3c" as "#1A2B3C" and takes it as the last valid code. */
        void setLabelValue (const juce::String& colourText);

        void paint (juce::Graphics& g) override;
        void resized() override;

    private:
        /** Draws the caret of the code's text editor in the theme's text colour. */
        class TextEditorLookAndFeel : public juce::LookAndFeel_V4
        {
        public:
            explicit TextEditorLookAndFeel (const ThemeList& themes);

            juce::CaretComponent* createCaretComponent (juce::Component* keyFocusOwner) override;

        private:
            const ThemeList& themes;
        };

        void acceptEdit();

        juce::String name;
        const ThemeList& themes;
        // Declared before the label, so the label's text editor never outlives the look it uses.
        TextEditorLookAndFeel textEditorLook;
        ThemedLabel label;
        juce::Font font;
        juce::String lastValidText;
        juce::Colour& target;
        std::function<void()> onChange;
        Layout layout;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ColourEditor)
    };

    /** `onChange` receives all four colours after every accepted code. */
    CustomThemeMenu (const ThemeList& themes,
                     float cornerDivisor,
                     float outlineDivisor,
                     const juce::Font& font,
                     std::function<void (const ThemeColours&)> onChange,
                     bool showDimmedRow);

    /** Takes the colours to edit (the stored ones, when the window opens) and shows their codes. */
    void setCustomColours (const ThemeColours& colours);

    void resized() override;

    /** Inner margins: panel width / first, panel height / second. */
    float horizontalMarginDivisor = 10.0f;
    float verticalMarginDivisor = 6.0f;
    /** Each row takes its slot's height less slot height / this, centred in the slot. */
    float rowInsetDivisor = 2.0f;

private:
    std::array<ColourEditor*, 4> rows() { return { &backgroundRow, &textRow, &dimmedRow, &accentRow }; }

    std::function<void (const ThemeColours&)> onChange;
    float cornerDivisor;
    float outlineDivisor;
    bool showDimmedRow;
    ThemeColours customColours;
    ColourEditor backgroundRow;
    ColourEditor textRow;
    ColourEditor dimmedRow;
    ColourEditor accentRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomThemeMenu)
};
} // namespace VH
