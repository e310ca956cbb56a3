/*
 * Checks the editor's geometry in three ways: the EditorLayout::forSize calculation against fixed
 * rectangles, the built window's children against that same calculation, and the width preference
 * that decides the size of each new window. The fixture supplies a processor and a preferences
 * store. storePreference and preferencesFile write what the next BrevaneAudioProcessorEditor reads
 * in its constructor, so each case stores its value first and constructs the editor after. Heights
 * follow the width over the 0.57 aspect ratio, cut to a whole number, so widths 200, 400, 650 and
 * 800 give heights 350, 701, 1140 and 1403.
 */
#include "support/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
using Rect = juce::Rectangle<int>;

class EditorLayoutTest : public EditorFixture
{
};
} // namespace

TEST (EditorLayout, DefaultWindow)
{
    // 400 is the default width, and 400 / 0.57 is about 701.75, which gives 701.
    const auto layout = EditorLayout::forSize (400, 701);

    EXPECT_EQ (layout.title, Rect (13, -5, 308, 100));
    EXPECT_EQ (layout.settingsButton, Rect (337, 25, 48, 50));
    EXPECT_EQ (layout.centreSquare, Rect (0, 100, 400, 376));
    // The three mode buttons start at x 17 with 16-pixel gaps between them, and the last one takes
    // the leftover pixel, so it is 112 wide where the others are 111.
    EXPECT_EQ (layout.modeButtons[0], Rect (17, 494, 111, 38));
    EXPECT_EQ (layout.modeButtons[1], Rect (144, 494, 111, 38));
    EXPECT_EQ (layout.modeButtons[2], Rect (271, 494, 112, 38));
    // The first four sliders split the full width into 100-pixel columns; the last two share a
    // lower row, with index 5 to the left of index 4.
    EXPECT_EQ (layout.sliders[0], Rect (0, 532, 100, 117));
    EXPECT_EQ (layout.sliders[1], Rect (100, 532, 100, 117));
    EXPECT_EQ (layout.sliders[2], Rect (200, 532, 100, 117));
    EXPECT_EQ (layout.sliders[3], Rect (300, 532, 100, 117));
    EXPECT_EQ (layout.sliders[4], Rect (139, 649, 121, 52));
    EXPECT_EQ (layout.sliders[5], Rect (19, 649, 120, 52));
    EXPECT_EQ (layout.dreamButton, Rect (274, 663, 70, 24));
    EXPECT_EQ (layout.resetButton, Rect (351, 663, 30, 24));
    EXPECT_NEAR (layout.modeButtonFontHeight, 24.516f, 0.001f);
    EXPECT_NEAR (layout.titleFontHeight, 86.957f, 0.001f);
}

TEST (EditorLayout, LargestWindow)
{
    const auto layout = EditorLayout::forSize (800, 1403);

    // The centre square exactly doubles from the default size; other rectangles scale as well but
    // can be a pixel off from doubling, as the mode buttons' y of 989 against 2 × 494 shows.
    EXPECT_EQ (layout.centreSquare, Rect (0, 200, 800, 752));
    EXPECT_EQ (layout.modeButtons[0], Rect (34, 989, 222, 76));
    EXPECT_EQ (layout.sliders[5], Rect (38, 1298, 241, 105));
    EXPECT_EQ (layout.resetButton, Rect (702, 1326, 60, 49));
}

TEST_F (EditorLayoutTest, WindowPlacesItsChildrenByTheLayout)
{
    BrevaneAudioProcessorEditor editor (processor);
    const EditorChildren children (editor);
    // Stops the test when a child was not found, since the checks below dereference every pointer
    // in children.
    ASSERT_TRUE (children.complete());

    EXPECT_EQ (editor.getWidth(), 400);
    EXPECT_EQ (editor.getHeight(), 701);

    const auto layout = EditorLayout::forSize (400, 701);
    EXPECT_EQ (children.title->getBounds(), layout.title);
    EXPECT_EQ (children.settingsButton->getBounds(), layout.settingsButton);
    EXPECT_EQ (children.centreSquare->getBounds(), layout.centreSquare);
    EXPECT_EQ (children.dreamButton->getBounds(), layout.dreamButton);
    EXPECT_EQ (children.resetButton->getBounds(), layout.resetButton);

    for (size_t index = 0; index < 3; ++index)
        EXPECT_EQ (children.modeButtons[index]->getBounds(), layout.modeButtons[index]) << index;

    for (size_t index = 0; index < 6; ++index)
        EXPECT_EQ (children.sliders[index]->getBounds(), layout.sliders[index]) << index;

    // The settings panel covers the whole window instead of taking a slot of the layout.
    EXPECT_EQ (children.settingsPanel->getBounds(), editor.getLocalBounds());
    // The title is as tall as the header allows but shrinks until the name fits without an ellipsis.
    const auto titleFont = children.title->getFont();
    // The layout's title height is only an upper bound, because the label may pick a smaller font;
    // the lower bound of 60 keeps it from shrinking too far at the default width.
    EXPECT_LE (titleFont.getHeight(), 86.957f);
    EXPECT_GT (titleFont.getHeight(), 60.0f);
    // Measures the text in the label's actual font, so the check holds for whatever height the
    // label settled on.
    EXPECT_LE (VH::Compat::getStringWidth (titleFont, "Brevane"), static_cast<float> (layout.title.getWidth()));
    EXPECT_EQ (children.title->getText(), "Brevane");
}

TEST_F (EditorLayoutTest, EveryChildOfTheWindowAndOfTheSettingsHasAnIDOfItsOwn)
{
    BrevaneAudioProcessorEditor editor (processor);
    const EditorChildren children (editor);
    ASSERT_TRUE (children.complete());

    struct Case
    {
        juce::Component* parent;
        int children;
    };

    // The window's corner resizer is JUCE's own and the only child without an ID.
    const Case cases[] = { { &editor, 15 },
                           { children.settingsPanel, 13 },
                           { PresetChildren (*children.settingsPanel).dialog, 4 } };

    // For each parent, the IDs of all children except the corner resizer are gathered, then
    // checked for their count, for an empty ID and for repeats.
    for (const auto& c : cases)
    {
        juce::StringArray ids;
        for (auto* child : c.parent->getChildren())
            if (dynamic_cast<juce::ResizableCornerComponent*> (child) == nullptr)
                ids.add (child->getComponentID());

        EXPECT_EQ (ids.size(), c.children) << ids.joinIntoString (", ");
        EXPECT_FALSE (ids.contains ({})) << ids.joinIntoString (", ");

        // Passing false keeps the comparison case-sensitive; if the count is unchanged afterwards,
        // no ID occurred twice.
        ids.removeDuplicates (false);
        EXPECT_EQ (ids.size(), c.children) << ids.joinIntoString (", ");
    }
}

TEST_F (EditorLayoutTest, TheMixValueIsCentredAndTheOutputValueLeftAligned)
{
    // The connector lines run from the end of the output value to either side of the mix value.
    BrevaneAudioProcessorEditor editor (processor);
    const EditorChildren children (editor);
    ASSERT_TRUE (children.complete());

    // inkBounds gives the box of the painted pixels in the slider's own coordinates, so the checks
    // below are about where the text lands, not where the component sits.
    const auto mix = Rendering::inkBounds (render (*children.sliders[4]));
    const auto output = Rendering::inkBounds (render (*children.sliders[5]));
    ASSERT_FALSE (mix.isEmpty());
    ASSERT_FALSE (output.isEmpty());

    EXPECT_NEAR (mix.getCentreX(), children.sliders[4]->getWidth() / 2, 2);
    // A centred value starts well inside the left edge, so more than 10 pixels rules out left
    // alignment.
    EXPECT_GT (mix.getX(), 10);
    EXPECT_LE (output.getX(), 3);
    EXPECT_NEAR (output.getCentreY(), children.sliders[5]->getHeight() / 2, 4);
}

TEST_F (EditorLayoutTest, StoredWidthIsKeptWithinTheLimits)
{
    struct Case
    {
        juce::var stored;
        int width;
        int height;
    };

    // Numbers are clamped to 200..800, so 0, -5 and 199 all give 200. Values that are not whole
    // numbers, including the empty string and "12.5", fall back to the default 400 and are not
    // clamped, so "12.5" does not become 200.
    const Case cases[] = {
        { 400, 400, 701 },     { 650, 650, 1140 }, { 200, 200, 350 },    { 800, 800, 1403 },
        { 100000, 800, 1403 }, { 0, 200, 350 },    { -5, 200, 350 },     { 199, 200, 350 },
        { "abc", 400, 701 },   { "", 400, 701 },   { "12.5", 400, 701 },
    };

    for (const auto& c : cases)
    {
        // Each case overwrites the stored width before the editor is built, because the
        // constructor is where the width is read.
        storePreference ("width", c.stored);
        const BrevaneAudioProcessorEditor editor (processor);
        EXPECT_EQ (editor.getWidth(), c.width) << c.stored.toString();
        EXPECT_EQ (editor.getHeight(), c.height) << c.stored.toString();
    }
}

TEST_F (EditorLayoutTest, DamagedPreferencesFileStillOpensTheDefaultWindow)
{
    // The cases cover an empty file, non-XML text, XML cut off inside a tag, and raw bytes; the
    // length argument keeps the bytes that come after the embedded zero.
    const std::vector<std::string> contents { "", "not xml at all",
                                              "<?xml version=\"1.0\"?><PROPERTIES><VALUE name=\"width\"",
                                              std::string ("\x01\x02\x00\xff\xfe", 5) };

    const auto file = preferencesFile();
    // The preferences folder may not exist in a fresh test environment, so it is created before
    // the file is written.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    for (const auto& content : contents)
    {
        ASSERT_TRUE (file.replaceWithData (content.data(), content.size()));
        const BrevaneAudioProcessorEditor editor (processor);
        EXPECT_EQ (editor.getWidth(), 400) << content.size();
        EXPECT_EQ (editor.getHeight(), 701) << content.size();
    }
}

TEST_F (EditorLayoutTest, ResizingRemembersTheWidthForTheNextWindow)
{
    // A fresh fixture starts with no width stored, which storedPreference reports as the text
    // "<missing>".
    EXPECT_EQ (storedPreference ("width"), "<missing>");

    {
        BrevaneAudioProcessorEditor editor (processor);
        // Opening the window writes its width straight away, even when that width came from the
        // default.
        EXPECT_EQ (storedPreference ("width"), "400");

        // 571 by 1001 keeps the aspect ratio, since 571 / 0.57 is about 1001.75.
        editor.setSize (571, 1001);
        EXPECT_EQ (storedPreference ("width"), "571");
    }

    // The first editor is destroyed at the end of the inner block, so this one sees only what was
    // stored.
    const BrevaneAudioProcessorEditor reopened (processor);
    EXPECT_EQ (reopened.getWidth(), 571);
    EXPECT_EQ (reopened.getHeight(), 1001);
}

TEST_F (EditorLayoutTest, ResizeLimitsKeepTheAspect)
{
    BrevaneAudioProcessorEditor editor (processor);
    auto* constrainer = editor.getConstrainer();
    ASSERT_NE (constrainer, nullptr);

    // EXPECT_DOUBLE_EQ allows only a few units in the last place, so the constrainer must hold
    // essentially the same double.
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 0.57);
    EXPECT_EQ (constrainer->getMinimumWidth(), 200);
    EXPECT_EQ (constrainer->getMaximumWidth(), 800);
    EXPECT_EQ (constrainer->getMinimumHeight(), 351);
    EXPECT_TRUE (editor.isResizable());
}
