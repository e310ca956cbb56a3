#pragma once

namespace VH
{
/** A combo box drawn as a flat rounded box with up-and-down arrows and a left-aligned label, and its pop-up menu as
    plain lines of text, elided when too long, with no highlight bar, in the current theme's colours: the box
    outlined in the text colour or filled with the dimmed colour, everything written or drawn on it in the text
    colour, the menu on the background colour. Everything is measured from the box being drawn, or for a menu from
    the box it was opened from, so one look may serve any number of boxes. */
class SimpleDropdownLook : public juce::LookAndFeel_V4
{
public:
    enum class Style
    {
        outlined,
        filled
    };

    /** Where a box of one size draws its parts; its menu takes the same line thickness and text inset. */
    struct Layout
    {
        /** The box outline and the menu border. */
        float lineThickness = 0.0f;
        float cornerSize = 0.0f;
        juce::Rectangle<float> arrowArea;
        juce::Rectangle<int> labelBounds;
        /** Left inset of the menu items' text. */
        int textInset = 0;
    };

    /** Every length of a box and of its menu: a box's width or height divided by one of these. */
    struct Ratios
    {
        /** Arrow box width = arrow zone width / this. */
        float arrowWidth = 5.0f;
        /** Arrow box height = box height / this. */
        float arrowHeight = 1.85f;
        /** Arrow zone width = box width / this. */
        float arrowZone = 7.0f;
        /** Line thickness = box height / this. */
        float outline = 8.0f;
        /** Corner size = box height / this. */
        float corner = 5.0f;
        /** Label margin = box width / this. */
        float labelMargin = 10.0f;
        /** Menu text inset = box width / this. */
        float textInset = 10.0f;
    };

    SimpleDropdownLook (const ThemeList& themes,
                        Style style,
                        const juce::Justification& itemJustification,
                        bool drawArrow);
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
    void drawPopupMenuBackgroundWithOptions (juce::Graphics& g,
                                             int width,
                                             int height,
                                             const juce::PopupMenu::Options& options) override;
    void drawPopupMenuItemWithOptions (juce::Graphics& g,
                                       const juce::Rectangle<int>& area,
                                       bool isHighlighted,
                                       const juce::PopupMenu::Item& item,
                                       const juce::PopupMenu::Options& options) override;
    void getIdealPopupMenuItemSizeWithOptions (const juce::String& text,
                                               bool isSeparator,
                                               int standardMenuItemHeight,
                                               int& idealWidth,
                                               int& idealHeight,
                                               const juce::PopupMenu::Options& options) override;

    /** The layout of a box of this size with the current ratios. */
    Layout layoutFor (int boxWidth, int boxHeight) const;

    /** Shortens `text` in place until it is at most `maxWidth` wide in `font`: first its last three characters give
        way to "...", then one more character goes at each step. If even "..." is too wide, the text becomes empty. */
    static void fitTextToWidth (int maxWidth, const juce::Font& font, juce::String& text);

    /** Up-and-down arrow icon, copied when drawn. */
    juce::Path arrowsPath;
    Style style;
    bool drawArrow;
    Ratios ratios;
    juce::PopupMenu::Options::PopupDirection popupDirection = juce::PopupMenu::Options::PopupDirection::downwards;
    /** Horizontal placement of menu item text relative to the inset point. */
    juce::Justification itemJustification;
    juce::Font boxFont = Compat::makeDefaultFont();
    juce::Font menuFont = Compat::makeDefaultFont();

private:
    /** A menu is measured from the box it was opened from; one opened from nowhere has no border and no inset. */
    Layout layoutFor (const juce::PopupMenu::Options& options) const;

    const ThemeList& themes;
};
} // namespace VH
