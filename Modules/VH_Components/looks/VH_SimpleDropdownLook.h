#pragma once

namespace VH
{
/** A combo box drawn as a flat rounded box with up-and-down arrows and a left-aligned label, and its pop-up menu as
    plain lines of text, elided when too long, with no highlight bar. Its owner copies the theme's colours in. */
class SimpleDropdownLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        outlined,
        filled
    };

    SimpleDropdownLook (Style style, const juce::Justification& itemJustification, bool drawArrow);
    ~SimpleDropdownLook() override;

    void drawComboBox (juce::Graphics& g,
                       int width,
                       int height,
                       bool isButtonDown,
                       int buttonX,
                       int buttonY,
                       int buttonW,
                       int buttonH,
                       juce::ComboBox& box) override;
    void positionComboBoxText (juce::ComboBox& box, juce::Label& label) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;
    void drawComboBoxTextWhenNothingSelected (juce::Graphics& g, juce::ComboBox& box, juce::Label& label) override;
    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics& g,
                            const juce::Rectangle<int>& area,
                            bool isSeparator,
                            bool isActive,
                            bool isHighlighted,
                            bool isTicked,
                            bool hasSubMenu,
                            const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon,
                            const juce::Colour* textColour) override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text,
                                               bool isSeparator,
                                               int standardMenuItemHeight,
                                               int& idealWidth,
                                               int& idealHeight,
                                               const juce::PopupMenu::Options& options) override;

    /** Shortens `text` in place until it is at most `maxWidth` wide in `font`: first its last three characters give
        way to "...", then one more character goes at each step. If even "..." is too wide, the text becomes empty. */
    static void fitTextToWidth (int maxWidth, const juce::Font& font, juce::String& text);

    /** Up-and-down arrow icon, copied when drawn. */
    juce::Path arrowsPath;
    /** Width of the combo box last drawn with this look; the menu takes it as its width. */
    int lastBoxWidth = 0;
    Style style;
    bool drawArrow;
    /** Arrow box width = arrow zone width / this. */
    float arrowWidthRatio = 5.0f;
    /** Arrow box height = box height / this. */
    float arrowHeightRatio = 1.85f;
    /** Arrow zone width = box width / this. */
    float arrowZoneRatio = 7.0f;
    /** lineThickness = box height / this. */
    float outlineRatio = 8.0f;
    /** Corner size = box height / this. */
    float cornerRatio = 5.0f;
    /** Recomputed at every combo box draw; also the pop-up menu's border width. */
    float lineThickness = 10.0f;
    /** Left inset of menu item text; recomputed when the box lays out its label. */
    int textInset = 0;
    /** Label margin = box width / this. */
    float labelMarginRatio = 10.0f;
    /** textInset = box width / this. */
    float textInsetRatio = 10.0f;
    juce::PopupMenu::Options::PopupDirection popupDirection = juce::PopupMenu::Options::PopupDirection::downwards;
    /** Horizontal placement of menu item text relative to the inset point. */
    juce::Justification itemJustification;
    /** Box fill (filled) and menu background. */
    juce::Colour backgroundColour { 0xfff1f1f1 };
    /** Outline, arrows, label, menu text and menu border. */
    juce::Colour foregroundColour { 0xff0d0c0d };
    juce::Font boxFont = Compat::makeDefaultFont();
    juce::Font menuFont = Compat::makeDefaultFont();
};
} // namespace VH
