/*
 * Tests the combo box look: how it scales the outline, arrows and text inset with the box size,
 * how it draws and measures popup menu items, and how it shortens text to fit a width. Each
 * fixture test calls setUp to build a fresh look over a two-theme list, along with a 200 by 30 box
 * that uses it. The test then renders the box, or calls the look's menu methods directly with
 * options built as the box would build them. Expected figures are worked out from the box size,
 * and pixels or ink bounds are checked against them.
 */
#include "support/Rendering.h"
#include "ui/Fonts.h"
#include "ui/SettingsPanel.h"

#include <gtest/gtest.h>

namespace
{
// Three unlike colours, with pure green for dimmed, so any pixel can be told apart by exact
// comparison.
const juce::Colour background { 0xffffffff }, foreground { 0xff000000 }, dimmed { 0xff00ff00 };

/** A 200 x 30 combo box drawn by its own look, with its own ratios or those of the settings panel. */
class Dropdown : public ::testing::Test
{
protected:
    // Called by each test in place of gtest's SetUp, since the style and ratios differ from test
    // to test; it must run before look or box is used.
    void setUp (VH::SimpleDropdownLook::Style style, bool settingsPanelRatios)
    {
        look = std::make_unique<VH::SimpleDropdownLook> (themes, style, juce::Justification::left, true);

        // Replaces the look's own ratios with the settings panel's, which changes the line
        // thickness and the inset, as the second test shows.
        if (settingsPanelRatios)
            look->ratios = SettingsPanel::boxRatios;

        box = std::make_unique<juce::ComboBox>();
        box->addItemList ({ "Origin", "Jungle", "Spotless" }, 1);
        // Item 2 is selected, so the menu options must name it as the item that has to stay
        // visible.
        box->setSelectedId (2, juce::dontSendNotification);
        box->setLookAndFeel (look.get());
        box->setSize (200, 30);
    }

    // The box is released first, while the look it points to still exists.
    void TearDown() override { box.reset(); }

    /** The options of a menu opened from the box, as the box asks the look for them. */
    juce::PopupMenu::Options menuOptions() const
    {
        // The box's only child is its label, as the first test asserts.
        return look->getOptionsForComboBoxPopupMenu (*box, *dynamic_cast<juce::Label*> (box->getChildComponent (0)));
    }

    /** One menu item as the menu window draws it. */
    juce::Image
        drawItem (const juce::PopupMenu::Options& options, const juce::String& text, bool highlighted, bool hasSubMenu)
    {
        juce::PopupMenu::Item item (text);
        item.itemID = 1;

        if (hasSubMenu)
        {
            // An item with a sub-menu makes the look draw a sub-menu arrow, which the highlight
            // test checks.
            item.subMenu = std::make_unique<juce::PopupMenu>();
            item.subMenu->addItem (2, "Inner");
        }

        // The image is 33 high, the standard item height the box's options give.
        return Rendering::render (
            200, 33,
            [&] (juce::Graphics& g) {
                look->drawPopupMenuItemWithOptions (g, { 0, 0, 200, 33 }, highlighted, item, options);
            });
    }

    // Takes the bounds of dark, mostly opaque pixels, which in the black-on-white theme are the
    // arrows' ink.
    juce::Rectangle<int> arrowInk (const juce::Image& image)
    {
        // Right of the label, inside the outline.
        return Rendering::boundsOf (
            image, [] (juce::Colour c) { return c.getAlpha() >= 128 && c.getBrightness() < 0.5f; }, { 171, 5, 24, 20 });
    }

    // Ink bounds are whole pixels while the expected box has fractional edges, so each edge is
    // checked within a tolerance.
    static void expectNear (juce::Rectangle<int> actual, juce::Rectangle<float> expected, float tolerance)
    {
        EXPECT_NEAR (actual.getX(), expected.getX(), tolerance) << actual.toString();
        EXPECT_NEAR (actual.getY(), expected.getY(), tolerance) << actual.toString();
        EXPECT_NEAR (actual.getRight(), expected.getRight(), tolerance) << actual.toString();
        EXPECT_NEAR (actual.getBottom(), expected.getBottom(), tolerance) << actual.toString();
    }

    /** A plain black-on-white theme, and another to switch to. */
    VH::ThemeList themes { { VH::Theme { "Plain", { background, foreground, dimmed, juce::Colour (0xffff0000) } },
                             VH::Theme { "Other",
                                         { juce::Colour (0xff202020), juce::Colour (0xff123456),
                                           juce::Colour (0xff404040), juce::Colour (0xff0000ff) } } } };
    std::unique_ptr<VH::SimpleDropdownLook> look;
    std::unique_ptr<juce::ComboBox> box;
};

// The arrow artwork is 11.8 wide by 12.5 high; fitted into its box it keeps those proportions.
constexpr float arrowAspect = 11.8f / 12.5f;

TEST_F (Dropdown, DefaultRatiosOnA200By30Box)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, false);
    const auto image = Rendering::render (*box);

    const auto layout = look->layoutFor (200, 30);
    // The default ratios scale with the box: 30 / 8 = 3.75 for the line and 200 / 10 = 20 for the
    // text inset.
    EXPECT_FLOAT_EQ (layout.lineThickness, 3.75f);
    EXPECT_FLOAT_EQ (layout.cornerSize, 6.0f);
    EXPECT_EQ (layout.textInset, 20);
    ASSERT_EQ (box->getNumChildComponents(), 1);
    // The label fills the width between the two insets: 200 - 2 x 20 = 160.
    EXPECT_EQ (box->getChildComponent (0)->getBounds(), juce::Rectangle<int> (20, 0, 160, 30));

    // The outline: 3.75 thick around (1.875, 1.875, 196.25, 26.25), corners of 6.
    EXPECT_EQ (image.getPixelAt (100, 1), foreground);
    // Row 5 is past the 3.75 thick line, so the inside of an outlined box is left transparent; the
    // corner pixel is cut off by the rounding.
    EXPECT_EQ (image.getPixelAt (100, 5).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);

    // Arrow box 5.714 x 16.216 at (182.857, 6.892): the arrows fill its width.
    const auto arrowHeight = 5.714f / arrowAspect;
    // The arrow height follows from its width and the artwork's aspect, 5.714 / 0.944 = 6.05,
    // centred on the box's middle row, 15.
    expectNear (arrowInk (image), { 182.857f, 15.0f - arrowHeight * 0.5f, 5.714f, arrowHeight }, 1.5f);

    const auto options = menuOptions();
    EXPECT_EQ (options.getStandardItemHeight(), 33);
    EXPECT_EQ (options.getMinimumWidth(), 200);
    EXPECT_EQ (options.getTargetComponent(), box.get());
    EXPECT_EQ (options.getItemThatMustBeVisible(), 2);

    // Without a minimum width, its menu is as wide as the box.
    int width = 77, height = 5;
    // The width starts at 77, so a change shows that the look wrote the box's width.
    look->getIdealPopupMenuItemSizeWithOptions ("Origin", false, 33, width, height, options.withMinimumWidth (0));
    EXPECT_EQ (width, 200);
}

TEST_F (Dropdown, SettingsPanelRatiosOnA200By30Box)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, true);
    const auto image = Rendering::render (*box);

    const auto layout = look->layoutFor (200, 30);
    // The settings ratios give 30 / 7 for the line and an inset of 11, leaving 200 - 22 = 178 for
    // the label.
    EXPECT_NEAR (layout.lineThickness, 30.0f / 7.0f, 1.0e-5);
    EXPECT_EQ (layout.textInset, 11);
    EXPECT_EQ (box->getChildComponent (0)->getBounds(), juce::Rectangle<int> (11, 0, 178, 30));

    // Arrow zone 42.553 wide, arrow box 14.184 x 30 at (171.631, 0).
    const auto arrowHeight = 14.184f / arrowAspect;
    // The arrow height again follows from the width: 14.184 / 0.944 = 15.0.
    expectNear (arrowInk (image), { 171.631f, 15.0f - arrowHeight * 0.5f, 14.184f, arrowHeight }, 1.5f);
}

TEST_F (Dropdown, AFilledBoxIsFilledWithTheDimmedColourWithoutAnOutlineButKeepsItsArrows)
{
    setUp (VH::SimpleDropdownLook::Style::filled, false);
    const auto image = Rendering::render (*box);

    // The top row and the left edge, where an outline would be, carry the dimmed fill.
    EXPECT_EQ (image.getPixelAt (100, 1), dimmed);
    EXPECT_EQ (image.getPixelAt (1, 15), dimmed);
    EXPECT_FALSE (arrowInk (image).isEmpty());
}

TEST_F (Dropdown, TheLabelFollowsTheThemeChosenWhenTheBoxIsDrawnAndShowsThePlaceholder)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, false);
    box->setSelectedId (0, juce::dontSendNotification);
    box->setTextWhenNothingSelected ("Choose");

    // Theme 1 comes first, then the test switches back to 0, so the second render shows the
    // colours are read at draw time and not kept from the first.
    for (auto index : { 1, 0 })
    {
        themes.select (index);
        const auto image = Rendering::render (*box);
        const auto& colours = themes.getCurrentTheme().colours;

        EXPECT_EQ (box->getText(), "Choose");
        EXPECT_EQ (box->findColour (juce::ComboBox::textColourId), colours.text) << index;
        // The outline is drawn in the theme's text colour.
        EXPECT_EQ (image.getPixelAt (100, 1), colours.text) << index;
    }
}

TEST_F (Dropdown, MenuItemsTakeTheStandardHeightAndTheBoxWidth)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, false);
    Rendering::render (*box);

    struct Case
    {
        bool isSeparator;
        bool fromTheBox;
        int minimumWidth;
        int expectedWidth;
    };

    // Without a minimum width the menu is as wide as the box it was opened from (none: 0); otherwise the width is
    // left alone.
    const Case cases[] = {
        { false, true, 0, 200 },
        { true, true, 0, 200 },
        { false, true, 250, 77 },
        { false, false, 0, 0 },
    };

    // Each case starts from width 77: the separator still gets the full height of 33, a minimum
    // width of 250 leaves 77 alone, and no target component gives 0.
    for (const auto& c : cases)
    {
        const auto options =
            c.fromTheBox ? juce::PopupMenu::Options().withTargetComponent (box.get()) : juce::PopupMenu::Options();
        int width = 77, height = 5;
        look->getIdealPopupMenuItemSizeWithOptions ("A long item text that is not measured", c.isSeparator, 33, width,
                                                    height, options.withMinimumWidth (c.minimumWidth));
        EXPECT_EQ (width, c.expectedWidth) << c.minimumWidth << c.fromTheBox;
        EXPECT_EQ (height, 33) << c.isSeparator;
    }
}

TEST_F (Dropdown, EachMenuIsMeasuredFromTheBoxItWasOpenedFrom)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, false);
    look->menuFont = Fonts::daysOne (20.0f);

    // A second box of another size on the same look, drawn after the first.
    juce::ComboBox tallBox;
    tallBox.addItemList ({ "Origin" }, 1);
    tallBox.setLookAndFeel (look.get());
    tallBox.setSize (100, 60);
    // Both boxes are drawn before any menu, the tall one last, so a look that kept only the last
    // drawn box's figures would fail the first case.
    Rendering::render (*box);
    Rendering::render (tallBox);

    struct Case
    {
        juce::Component* box;
        int border; // 30 / 8 = 3.75 and 60 / 8 = 7.5
        int inset;  // 200 / 10 and 100 / 10
    };

    const Case cases[] = { { box.get(), 3, 20 }, { &tallBox, 7, 10 } };

    for (const auto& c : cases)
    {
        const auto options = juce::PopupMenu::Options().withTargetComponent (c.box);
        const auto menu = Rendering::render (
            200, 100, [&] (juce::Graphics& g) { look->drawPopupMenuBackgroundWithOptions (g, 200, 100, options); });

        // The menu border is as thick as the box's outline: the pixel just inside it is the text
        // colour, and the one just past it is the background.
        EXPECT_EQ (menu.getPixelAt (c.border - 1, 50), foreground) << c.inset;
        EXPECT_EQ (menu.getPixelAt (c.border + 1, 50), background) << c.inset;

        const auto ink = Rendering::inkBounds (drawItem (options, "HHHH", false, false));
        ASSERT_FALSE (ink.isEmpty());
        // Item text starts at the box's own inset, within 2 pixels.
        EXPECT_NEAR (ink.getX(), c.inset, 2) << c.inset;
    }

    // Detaches the look from the local box before the box goes out of scope.
    tallBox.setLookAndFeel (nullptr);
}

TEST_F (Dropdown, AHighlightedItemIsOnlyLargerNeverABar)
{
    setUp (VH::SimpleDropdownLook::Style::outlined, false);
    look->menuFont = Fonts::daysOne (20.0f);
    const auto options = menuOptions();

    const auto plain = drawItem (options, "HHHH", false, false);
    const auto highlighted = drawItem (options, "HHHH", true, false);
    const auto plainInk = Rendering::inkBounds (plain), highlightedInk = Rendering::inkBounds (highlighted);

    ASSERT_FALSE (plainInk.isEmpty());
    // A highlighted item grows by about a tenth in both directions.
    EXPECT_NEAR ((double) highlightedInk.getHeight() / plainInk.getHeight(), 1.1, 0.08);
    EXPECT_NEAR ((double) highlightedInk.getWidth() / plainInk.getWidth(), 1.1, 0.08);

    for (const auto* image : { &plain, &highlighted })
    {
        // No bar: the corner stays transparent, and no opaque pixel strays far from the
        // foreground, so nothing is filled behind the item.
        EXPECT_EQ (image->getPixelAt (1, 1).getAlpha(), 0);
        EXPECT_TRUE (Rendering::boundsOf (
                         *image,
                         [] (juce::Colour c)
                         { return c.getAlpha() >= 128 && ! Rendering::near (c.withAlpha (1.0f), foreground, 40); },
                         image->getBounds())
                         .isEmpty());
    }

    // The sub-menu arrow sits in the last seventh of the item.
    const auto arrow = Rendering::inkBounds (drawItem (options, "HHHH", false, true), { 150, 0, 50, 33 });
    ASSERT_FALSE (arrow.isEmpty());
    // The last seventh starts at 200 x 6 / 7 = 171.4; the arrow is centred vertically at 33 / 2 =
    // 16.5.
    EXPECT_GE (arrow.getX(), 171);
    EXPECT_NEAR (arrow.getCentreY(), 16.5, 1.0);
}

TEST (FitTextToWidth, ShortensFromTheEndUntilTheTextFits)
{
    // Widths are rounded up to whole pixels, the same way for the limit and for the result.
    const auto font = Fonts::daysOne (20.0f);
    const auto widthOf = [&] (const juce::String& s)
    { return static_cast<int> (std::ceil (VH::Compat::getStringWidth (font, s))); };

    const auto unicode = [] (const char* utf8) { return juce::String (juce::CharPointer_UTF8 (utf8)); };

    struct Case
    {
        juce::String text;
        juce::String widthTaken; // the limit is this text's width plus `extra`
        int extra;
        juce::String expected;
    };

    // Each limit is the width of the expected text, so the result must be the longest shortening
    // that fits. One pixel less drops one more character, and below the dots' own width the text
    // becomes empty.
    const Case cases[] = {
        { "Hall", "Hall", 0, "Hall" },                              // exactly as wide as the limit
        { "Night Shift Forever", "Night Sh...", 0, "Night Sh..." }, // the longest shortening that fits
        { "Night Shift Forever", "Night Sh...", -1, "Night S..." },
        { unicode ("\303\234n\303\257c\303\266d\303\251 Theme"), unicode ("\303\234n\303\257c..."), 0,
          unicode ("\303\234n\303\257c...") }, // "Ünïcödé Theme": characters, not bytes
        { "abcd", "a...", 0, "a..." },
        { "abc", "...", 0, "..." }, // three characters give way to the dots
        { "ab", "...", 0, "..." },
        { "Room", "...", -1, "" }, // not even the dots fit
        { "...", "..", 0, "" },
        { "", "", -5, "" },
    };

    for (const auto& c : cases)
    {
        auto text = c.text;
        const auto limit = widthOf (c.widthTaken) + c.extra;
        // The text is shortened in place.
        VH::SimpleDropdownLook::fitTextToWidth (limit, font, text);

        EXPECT_EQ (text, c.expected) << c.text << " in " << limit;
        // A negative limit counts as 0 for this check, so the empty result passes.
        EXPECT_LE (widthOf (text), std::max (limit, 0)) << c.text;
    }
}
} // namespace
