/*
 * Drives the settings panel and its custom theme colour editor as a user would, and checks layout
 * figures, applied choices and stored preferences. SettingsPanelTest builds a fresh preferences
 * store and panel on each open(), so a test writes preferences with storePreference first and
 * calls open() before it touches panel or children(). CustomThemeMenuTest holds an editor on its
 * own, whose callback counts edits and keeps the colours it last reported. RowUnderTest types into
 * one colour row. typedCodes feeds the same codes to the editor alone and to the full panel: one
 * test checks what is reported, the other what is stored and applied.
 */
#include "support/EditorTestSupport.h"
#include "ui/Fonts.h"
#include "ui/Themes.h"

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;

/** A settings panel at the default window size, with its stored choices applied, choosing among the themes of a
    list of its own. */
class SettingsPanelTest : public ::testing::Test
{
protected:
    // Can be called more than once in a test: the fallback test calls it once per case, after
    // writing new preferences, and each call replaces both the store and the panel so those
    // preferences are read afresh.
    void open()
    {
        // A fresh store reads the file again, as a newly opened window does.
        panel.reset();
        preferences = std::make_unique<VH::PreferencesManager> (UserPreferences::applicationName);
        // The callback counts each change to the custom theme; the storing test expects exactly
        // one per accepted code and none for a refused one.
        panel = std::make_unique<SettingsPanel> (themes, *preferences, processor, [this] { ++customThemeChanges; });
        // 400 by 701 is the default window size, and every figure in DefaultWindowFigures and in
        // the editor tests is derived from it.
        panel->setBounds (0, 0, 400, 701);
        pumpMessages();
    }

    // Looked up on each call, because open() replaces the panel and children found before that
    // would belong to the old one.
    SettingsChildren children() const { return SettingsChildren (*panel); }

    // Declared first, so it is constructed before, and destroyed after, the processor, theme list
    // and preferences below.
    const TemporaryHome home;
    BrevaneAudioProcessor processor;
    // Shared with the panel, which selects in it; the tests read the panel's theme choice and the
    // Custom theme's colours from here.
    VH::ThemeList themes { Themes::makeThemes() };
    int customThemeChanges = 0;
    std::unique_ptr<VH::PreferencesManager> preferences;
    std::unique_ptr<SettingsPanel> panel;
};

/** One colour row of a custom theme editor, edited as a user does: click, type, press return. */
struct RowUnderTest
{
    // Keeps only a pointer to the row's code label, so the menu must outlive this object.
    RowUnderTest (juce::Component& menu, size_t row) : label (ColourRows (menu).code (row)) {}

    void type (const juce::String& text)
    {
        // The label's text editor exists only while the label is being edited, so showEditor must
        // come before getCurrentTextEditor.
        label->showEditor();
        auto* editor = label->getCurrentTextEditor();
        // An ASSERT in a void function returns at once on failure, so a missing editor stops the
        // typing before the null pointer is used below.
        ASSERT_NE (editor, nullptr);
        editor->setText (text);
        // Return commits the text, which the row then accepts or refuses.
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
        // The text editor reports the return key asynchronously.
        pumpMessages (10);
    }

    // The label's text after any commit, for example "#FF8800" once "ff8800" is accepted.
    juce::String shown() const { return label->getText(); }

    juce::Label* label;
};

/** A custom theme editor on its own, over a window of the default size. */
class CustomThemeMenuTest : public ::testing::Test
{
protected:
    // Laid out at once at the panel's default window size, so the row figures match those the
    // panel test checks.
    CustomThemeMenuTest() { menu.setBounds (0, 0, 400, 701); }

    RowUnderTest row (size_t index) { return RowUnderTest (menu, index); }

    // Reset for each case by the typing test, so each accepted code must report exactly once.
    int edits = 0;
    VH::ThemeColours reported;
    const VH::ThemeList themes { Themes::makeThemes() };
    // The final true gives the editor its dimmed row; with false, as in the three-row test, row 2
    // is hidden.
    VH::CustomThemeMenu menu { themes,
                               40.0f,
                               75.0f,
                               Fonts::daysOne (20.0f),
                               [this] (const VH::ThemeColours& colours)
                               {
                                   ++edits;
                                   reported = colours;
                               },
                               true };
    // On screen, so that its codes can take the keyboard focus while they are edited.
    const OnDesktop window { menu };
};

/** Codes typed into the Accent row: what it then shows and stores, or nothing for a refused code. */
struct TypedCode
{
    // Both shown and stored are null for a code the row must refuse; stored is the colour's ARGB
    // text, with alpha ff for every accepted code.
    const char* typed;
    const char* shown;
    const char* stored;
};

// Accepted: six hex digits in either case, with one or two leading hashes or none, shown
// upper-case behind one '#'. So "aBcDeF" shows "#ABCDEF" and is stored as "ffabcdef". Refused:
// five, seven, three or eight digits, non-hex letters, any space, and empty text.
const TypedCode typedCodes[] = {
    { "#ff8800", "#FF8800", "ffff8800" }, { "ff8800", "#FF8800", "ffff8800" }, { "##00ff00", "#00FF00", "ff00ff00" },
    { "aBcDeF", "#ABCDEF", "ffabcdef" },  { "000000", "#000000", "ff000000" }, { "12345", nullptr, nullptr },
    { "1234567", nullptr, nullptr },      { "GG0000", nullptr, nullptr },      { "ff 800", nullptr, nullptr },
    { "#F80", nullptr, nullptr },         { "ff880000", nullptr, nullptr },    { "", nullptr, nullptr },
    { " ff8800", nullptr, nullptr },      { "#ff880g", nullptr, nullptr },
};

// Background, text, dimmed and accent, in row order. The accent 0xff123456 is why a refused code
// leaves "#123456" showing.
const VH::ThemeColours coloursBeforeTyping { juce::Colour (0xff000000), juce::Colour (0xffffffff),
                                             juce::Colour (0xff474747), juce::Colour (0xff123456) };
} // namespace

// At 400 by 701 the panel spans x 19 to 381 and y 175 to 526. The version label takes its top 87
// pixels, so the theme and frame rate rows start at 262 and 312, 50 apart.
TEST_F (SettingsPanelTest, DefaultWindowFigures)
{
    open();
    const auto c = children();
    ASSERT_TRUE (c.complete());

    EXPECT_EQ (panel->getPanelBounds(), Rect (19, 175, 362, 351));
    EXPECT_NEAR (panel->cornerRadius, 17.525f, 0.001f);
    EXPECT_NEAR (panel->outlineThickness, 9.3467f, 0.0001f);
    EXPECT_EQ (c.versionLabel->getBounds(), Rect (19, 175, 362, 87));
    EXPECT_EQ (c.themeLabel->getBounds(), Rect (19 + 25, 262, 90, 50));
    EXPECT_EQ (c.frameRateLabel->getBounds(), Rect (19 + 25, 312, 90, 50));
    // Each box is 36 tall and starts 7 below the top of its 50-pixel row, which centres it: 262 +
    // 7 = 269.
    EXPECT_EQ (c.themeBox->getBounds(), Rect (137, 269, 210, 36));
    EXPECT_EQ (c.frameRateBox->getBounds(), Rect (137, 319, 210, 36));
    // The gear sits inside the theme box. Its top, 276, is 7 below the box's top at 269, which
    // centres 22 in 36. Its right edge, 335, is 12 short of the box's right edge at 347.
    EXPECT_EQ (c.customThemeButton->getBounds(), Rect (313, 276, 22, 22));
    EXPECT_EQ (c.customThemeMenu->getBounds(), Rect (0, 0, 400, 701));
    EXPECT_NEAR (c.themeLabel->getFont().getHeight(), 50.0f / 1.65f, 0.001f);
    EXPECT_NEAR (c.versionLabel->getFont().getHeight(), 43.5f, 0.001f);

    // The custom theme editor's rows, as the test of the editor on its own expects them.
    const ColourRows rows (*c.customThemeMenu);
    ASSERT_TRUE (rows.complete());
    // Rows 0 and 3 lie three 58-pixel slots apart: 247 + 3 × 58 = 421.
    EXPECT_EQ (rows.rows[0]->getBounds(), Rect (55, 247, 290, 29));
    EXPECT_EQ (rows.rows[3]->getBounds(), Rect (55, 421, 290, 29));
}

// With nothing stored, opening selects the first theme and 60 frames per second and writes both.
// Stored theme values are combo ids, which are the index plus one, so index 0 is stored as "1".
TEST_F (SettingsPanelTest, OpensWithTheDefaultsAndStoresThem)
{
    open();
    const auto c = children();
    ASSERT_TRUE (c.complete());

    EXPECT_EQ (c.versionLabel->getText(), "v1.1.0");
    EXPECT_EQ (c.themeBox->getText(), "Origin");
    // Ten themes, with Custom last at index 10 and id 11.
    EXPECT_EQ (c.themeBox->getNumItems(), 11);
    EXPECT_EQ (c.themeBox->getItemText (10), "Custom");
    EXPECT_EQ (c.frameRateBox->getText(), "60");
    EXPECT_FALSE (c.customThemeButton->isVisible());
    EXPECT_FALSE (c.customThemeMenu->isVisible());
    EXPECT_EQ (panel->selectedFrameRate, 60);
    EXPECT_EQ (themes.getSelectedIndex(), 0);
    EXPECT_EQ (storedPreference ("theme"), "1");
    // Frame rate ids map 1 to 30, 2 to 60 and 3 to 144, as the fallback cases also show.
    EXPECT_EQ (storedPreference ("fps"), "2");
}

TEST_F (SettingsPanelTest, StoredChoicesAreAppliedAndOutOfRangeOnesFallBack)
{
    struct Case
    {
        juce::var theme, fps;
        int themeIndex, frameRate;
    };

    // Ids 7 and 11 select indexes 6 and 10. A theme of 0 or 12, a frame rate of 0 or 4, negatives
    // and text all fall back to the first theme and 60.
    const Case cases[] = {
        { 7, 3, 6, 144 }, { 11, 1, 10, 30 }, { 0, 0, 0, 60 }, { 12, 4, 0, 60 }, { -3, -1, 0, 60 }, { "x", "y", 0, 60 },
    };

    for (const auto& c : cases)
    {
        storePreference ("theme", c.theme);
        storePreference ("fps", c.fps);
        // Moved off the first theme before opening, so a fallback to index 0 comes from the panel
        // and not from a leftover selection.
        themes.select (3);
        open();

        EXPECT_EQ (themes.getSelectedIndex(), c.themeIndex) << c.theme.toString();
        EXPECT_EQ (panel->selectedFrameRate, c.frameRate) << c.fps.toString();
    }
}

TEST_F (SettingsPanelTest, ChoicesAreStoredAndApplied)
{
    open();
    auto c = children();
    ASSERT_TRUE (c.complete());

    // Synchronous notification runs the box's change handler before the checks below.
    c.frameRateBox->setSelectedId (3, juce::sendNotificationSync);
    EXPECT_EQ (panel->selectedFrameRate, 144);
    EXPECT_EQ (storedPreference ("fps"), "3");

    c.themeBox->setSelectedId (7, juce::sendNotificationSync);
    EXPECT_EQ (themes.getSelectedIndex(), 6);
    EXPECT_EQ (themes.getCurrentTheme().name, "Night Shift");
    EXPECT_EQ (storedPreference ("theme"), "7");
    EXPECT_FALSE (c.customThemeButton->isVisible());

    // The Custom theme shows the gear that opens its colour editor, in place of the box's arrows.
    c.themeBox->setSelectedId (11, juce::sendNotificationSync);
    EXPECT_EQ (themes.getSelectedIndex(), 10);
    EXPECT_TRUE (c.customThemeButton->isVisible());
    // The gear takes clicks only while Custom is chosen; with any other theme it neither shows nor
    // intercepts them.
    bool interceptsSelf = false, interceptsChildren = false;
    c.customThemeButton->getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_TRUE (interceptsSelf);

    // The gear's click handler, called directly, is what opens the colour editor.
    c.customThemeButton->onClick();
    EXPECT_TRUE (c.customThemeMenu->isVisible());

    c.themeBox->setSelectedId (2, juce::sendNotificationSync);
    EXPECT_FALSE (c.customThemeButton->isVisible());
    c.customThemeButton->getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
    EXPECT_FALSE (interceptsSelf);
}

TEST_F (SettingsPanelTest, ClickBesideThePanelClosesIt)
{
    struct Case
    {
        juce::Point<float> position;
        bool closes;
    };

    // The panel spans x 19 to 381 and y 175 to 526, right and bottom edges excluded.
    const Case cases[] = {
        { { 5.0f, 300.0f }, true },    { { 200.0f, 100.0f }, true },  { { 381.0f, 300.0f }, true },
        { { 200.0f, 526.0f }, true },  { { 380.0f, 525.0f }, false }, { { 19.0f, 175.0f }, false },
        { { 200.0f, 370.0f }, false },
    };

    open();
    const OnDesktop window (*panel);
    DesktopMouse mouse (*panel);

    for (const auto& c : cases)
    {
        // Shown again for each case, because the previous click may have closed it.
        panel->show();
        mouse.click (c.position);

        // A closed panel must also stop intercepting clicks. (381, 300), on the excluded right
        // edge, closes it; (380, 525), the last pixel inside, does not.
        EXPECT_EQ (! panel->isVisible(), c.closes) << c.position.toString();
        bool interceptsSelf = false, interceptsChildren = false;
        panel->getInterceptsMouseClicks (interceptsSelf, interceptsChildren);
        EXPECT_EQ (interceptsSelf, ! c.closes) << c.position.toString();
    }
}

TEST (CustomThemeRow, LayoutOfA300By40Row)
{
    // In a 300 by 40 row the swatch is a 34.286 square centred vertically, 2.857 above and below,
    // ending at x 297.143. The label bounds round the text area's left edge of 114.286 to 114 and
    // keep its right edge at 240, so their width is 126.
    const auto layout = VH::CustomThemeMenu::ColourEditor::Layout::forSize (300.0f, 40.0f);

    EXPECT_NEAR (layout.nameArea.getWidth(), 114.286f, 0.001f);
    EXPECT_NEAR (layout.textArea.getX(), 114.286f, 0.001f);
    EXPECT_NEAR (layout.textArea.getRight(), 240.0f, 0.001f);
    EXPECT_NEAR (layout.swatchArea.getX(), 262.857f, 0.001f);
    EXPECT_NEAR (layout.swatchArea.getY(), 2.857f, 0.001f);
    EXPECT_NEAR (layout.swatchArea.getWidth(), 34.286f, 0.001f);
    EXPECT_NEAR (layout.swatchArea.getHeight(), 34.286f, 0.001f);
    EXPECT_NEAR (layout.swatchLineThickness, 5.714f, 0.001f);
    EXPECT_EQ (layout.labelBounds, juce::Rectangle<int> (114, 0, 126, 40));
}

TEST_F (CustomThemeMenuTest, RowsFillTheInnerPanelAtHalfTheirSlots)
{
    // Panel (19, 175, 362, 351); inner area (55, 233, 290, 235); slots of 58, rows of 29 centred in them.
    const Rect expected[] = { { 55, 247, 290, 29 }, { 55, 305, 290, 29 }, { 55, 363, 290, 29 }, { 55, 421, 290, 29 } };

    const ColourRows rows (menu);
    ASSERT_TRUE (rows.complete());

    // Row k's top is 247 + 58k: the first slot starts at the inner top of 233, and its 29-pixel
    // row sits 14 pixels down.
    for (size_t index = 0; index < 4; ++index)
        EXPECT_EQ (rows.rows[index]->getBounds(), expected[index]) << index;

    const RowUnderTest accent = row (3);
    // The code's font height is the row height divided by 1.2.
    EXPECT_NEAR (accent.label->getFont().getHeight(), 29.0f / 1.2f, 0.001f);
}

TEST_F (CustomThemeMenuTest, AcceptsSixHexDigitsAndRefusesAnythingElse)
{
    for (const auto& c : typedCodes)
    {
        // Everything is reset for each case, so a refused code is judged against "#123456" and an
        // accepted one must raise exactly one edit.
        menu.setCustomColours (coloursBeforeTyping);
        edits = 0;
        reported = {};

        auto accent = row (3);
        accent.type (c.typed);

        if (c.shown != nullptr)
        {
            EXPECT_EQ (accent.shown(), c.shown) << c.typed;
            EXPECT_EQ (edits, 1) << c.typed;
            // Every accepted edit reports all four colours.
            EXPECT_EQ (reported.accent, juce::Colour::fromString (c.stored)) << c.typed;
            EXPECT_EQ (reported.background, coloursBeforeTyping.background) << c.typed;
            EXPECT_EQ (reported.text, coloursBeforeTyping.text) << c.typed;
            EXPECT_EQ (reported.dimmed, coloursBeforeTyping.dimmed) << c.typed;
        }
        else
        {
            EXPECT_EQ (accent.shown(), "#123456") << c.typed;
            // A refused code raises no edit and brings back the colour shown before typing.
            EXPECT_EQ (edits, 0) << c.typed;
        }
    }
}

TEST_F (SettingsPanelTest, AnAcceptedCustomColourIsStoredWithTheOtherThreeAndApplied)
{
    open();
    const OnDesktop window (*panel);
    auto* menu = children().customThemeMenu;
    ASSERT_NE (menu, nullptr);
    menu->setVisible (true);

    for (const auto& c : typedCodes)
    {
        // Each case first overwrites all four stored colours with a marker and saves. An accepted
        // code must then rewrite every key, and a refused one must leave the accent key as the
        // marker.
        for (const auto* key :
             { "custom_theme_background", "custom_theme_text", "custom_theme_dimmed", "custom_theme_accent" })
            preferences->getUserSettings()->setValue (key, "untouched");
        preferences->saveIfNeeded();
        menu->setCustomColours (coloursBeforeTyping);
        // Both the editor and the theme list are reset, so the Custom theme's accent can be
        // checked against the colour it had before typing.
        themes.setCustomColours (coloursBeforeTyping);
        customThemeChanges = 0;

        RowUnderTest accent (*menu, 3);
        accent.type (c.typed);

        if (c.shown != nullptr)
        {
            EXPECT_EQ (accent.shown(), c.shown) << c.typed;
            EXPECT_EQ (customThemeChanges, 1) << c.typed;
            EXPECT_EQ (storedPreference ("custom_theme_accent"), c.stored) << c.typed;
            // Every accepted edit rewrites all four colours.
            EXPECT_EQ (storedPreference ("custom_theme_background"), "ff000000") << c.typed;
            EXPECT_EQ (storedPreference ("custom_theme_text"), "ffffffff") << c.typed;
            EXPECT_EQ (storedPreference ("custom_theme_dimmed"), "ff474747") << c.typed;
            // The Custom theme takes the colour at once.
            EXPECT_EQ (themes.getThemes().back().colours.accent, juce::Colour::fromString (c.stored)) << c.typed;
        }
        else
        {
            EXPECT_EQ (accent.shown(), "#123456") << c.typed;
            EXPECT_EQ (customThemeChanges, 0) << c.typed;
            EXPECT_EQ (storedPreference ("custom_theme_accent"), "untouched") << c.typed;
            EXPECT_EQ (themes.getThemes().back().colours.accent, coloursBeforeTyping.accent) << c.typed;
        }
    }
}

TEST_F (SettingsPanelTest, OpeningLoadsTheStoredCustomColoursWhateverTheTheme)
{
    // Theme id 3 selects index 2, not Custom, yet the stored custom colours are still loaded. Text
    // is not stored, so the Custom theme keeps white there.
    storePreference ("theme", 3);
    storePreference ("custom_theme_background", "ff102030");
    storePreference ("custom_theme_accent", "#ff0000");
    open();

    const auto& custom = themes.getThemes().back();
    EXPECT_EQ (themes.getSelectedIndex(), 2);
    EXPECT_EQ (custom.name, "Custom");
    EXPECT_EQ (custom.colours.background, juce::Colour (0xff102030));
    EXPECT_EQ (custom.colours.text, juce::Colour (0xffffffff));
    // Only the hex digits count: six of them leave the alpha at zero.
    EXPECT_EQ (custom.colours.accent, juce::Colour (0x00ff0000));

    // The editor shows the loaded background in its first row, without alpha.
    RowUnderTest background (*children().customThemeMenu, 0);
    EXPECT_EQ (background.shown(), "#102030");
}

TEST_F (CustomThemeMenuTest, ShowsTheColoursItIsGiven)
{
    // The colours go to rows 0 to 3 in the order background, text, dimmed, accent.
    menu.setCustomColours (
        { juce::Colour (0xff0d0c0d), juce::Colour (0xff1a2b3c), juce::Colour (0x00ff0000), juce::Colour (0xffffffff) });

    EXPECT_EQ (row (0).shown(), "#0D0C0D");
    EXPECT_EQ (row (1).shown(), "#1A2B3C");
    // A colour stored without alpha still shows its red, green and blue.
    EXPECT_EQ (row (2).shown(), "#FF0000");
    EXPECT_EQ (row (3).shown(), "#FFFFFF");

    // A refused code brings back the last accepted one.
    auto text = row (1);
    text.type ("nope");
    EXPECT_EQ (text.shown(), "#1A2B3C");
}

// (200, 350) falls inside the panel's y range of 175 to 526 and leaves it open; (200, 20) lies
// above the panel and closes it.
TEST_F (CustomThemeMenuTest, ClickBesideItsPanelClosesIt)
{
    menu.show();
    DesktopMouse mouse (menu);
    mouse.click ({ 200.0f, 350.0f });
    EXPECT_TRUE (menu.isVisible());

    mouse.click ({ 200.0f, 20.0f });
    EXPECT_FALSE (menu.isVisible());
}

TEST (CustomThemeMenuWithoutDimmed, LaysOutThreeRowsInTheMiddle)
{
    const VH::ThemeList themes { Themes::makeThemes() };
    // The final false leaves out the dimmed row.
    VH::CustomThemeMenu menu { themes, 40.0f, 75.0f, Fonts::daysOne (20.0f), [] (const VH::ThemeColours&) {}, false };
    menu.setBounds (0, 0, 400, 701);
    const ColourRows rows (menu);
    ASSERT_TRUE (rows.complete());

    // The inner area (55, 233, 290, 235) loses 29 above and below; rows of 29 centred in slots of 58.
    EXPECT_FALSE (rows.rows[2]->isVisible());
    // 276 = 233 + 29 + 14, and the following slots are 58 apart; row 3 moves up into the place row
    // 2 would take.
    EXPECT_EQ (rows.rows[0]->getBounds(), Rect (55, 276, 290, 29));
    EXPECT_EQ (rows.rows[1]->getBounds(), Rect (55, 334, 290, 29));
    EXPECT_EQ (rows.rows[3]->getBounds(), Rect (55, 392, 290, 29));
}
