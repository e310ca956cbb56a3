/*
 * Renders the editor in its main states, saves each picture as a PNG under an "editor/" name for
 * people to look at, and checks a few pixels whose colour the active theme decides. open stores
 * the width and theme preferences, builds the editor and pumps pending messages, so each picture
 * reflects the stored choices. Landmarks turns the window size into sample points using
 * EditorLayout::forSize and CentreSquare::Layout::forSize, and expectColourAt compares the pixel
 * at each point with a theme colour, within an optional tolerance. Themes are stored 1-based but
 * indexed 0-based in Themes::makeThemes, so theme 7 is element 6.
 */
#include "support/EditorTestSupport.h"
#include "ui/Themes.h"

using namespace EditorTest;

namespace
{
/** Pictures of the window in its main states, written as PNG files into the build folder for people to look at,
    and checked at places whose colour the theme decides. */
class EditorSnapshot : public EditorFixture
{
protected:
    /** A window of the given width in the given theme (1-based, as stored), its stored choices applied. */
    std::unique_ptr<BrevaneAudioProcessorEditor> open (int width, int theme)
    {
        storePreference ("width", width);
        storePreference ("theme", theme);
        auto editor = std::make_unique<BrevaneAudioProcessorEditor> (processor);
        // Runs pending messages before returning, so the editor has handled its queued work before
        // the caller renders it.
        pumpMessages();
        return editor;
    }

    static void write (const juce::Image& image, const juce::String& name)
    {
        // A failed save only marks the test as failed; the colour checks that follow still run.
        EXPECT_TRUE (Rendering::savePng (image, "editor/" + name)) << name;
    }

    static void expectColourAt (const juce::Image& image,
                                juce::Point<int> point,
                                juce::Colour expected,
                                const juce::String& what,
                                int tolerance = 0)
    {
        const auto actual = image.getPixelAt (point.x, point.y);
        // The default tolerance of 0 asks for an exact match; the bypassed checks pass 2 to allow
        // for rounding when colours are blended.
        EXPECT_TRUE (Rendering::near (actual, expected, tolerance))
            << what << " at " << point.toString() << ": " << actual.toDisplayString (true) << " instead of "
            << expected.toDisplayString (true);
    }
};

/** Places of the window whose colour the theme decides, for a window of one size. */
struct Landmarks
{
    // At 400 by 701 the background point is ((321 + 337) / 2, 50) = (329, 50), halfway between the
    // title's right edge and the gear, level with the gear's centre.
    explicit Landmarks (juce::Rectangle<int> window)
    {
        const auto layout = EditorLayout::forSize (window.getWidth(), window.getHeight());
        // The pad's frame rectangle comes from running the centre square's own layout at the size
        // the window layout gave that square.
        const auto padFrame = CentreSquare::Layout::forSize (static_cast<float> (layout.centreSquare.getWidth()),
                                                             static_cast<float> (layout.centreSquare.getHeight()))
                                  .frameArea;

        // Between the title and the gear.
        background = { (layout.title.getRight() + layout.settingsButton.getX()) / 2,
                       layout.settingsButton.getCentreY() };
        // On the middle of the frame's left line.
        frame = layout.centreSquare.getPosition()
                + juce::Point<int> (static_cast<int> (padFrame.getX()), layout.centreSquare.getHeight() / 2);

        // Inside a mode button's box, between its outline and the top of its label.
        const auto insideBox = [] (juce::Rectangle<int> button)
        { return juce::Point<int> (button.getCentreX(), button.getY() + button.getHeight() * 6 / 25); };
        // For the first mode button at 400 wide (x 17, y 494, 111 by 38), insideBox gives (72,
        // 503): the centre column, 38 × 6 / 25 = 9 pixels below the top.
        hallBox = insideBox (layout.modeButtons[0]);
        stadiumBox = insideBox (layout.modeButtons[1]);

        // The settings panel: beside it the veil, and inside it, left of the centred version.
        const auto panel = window.reduced (window.getWidth() / 21, window.getHeight() / 4);
        // x 3 lies in the strip to the left of the panel, which starts at width / 21 in, for
        // example 19 pixels at width 400.
        veil = { 3, window.getHeight() / 2 };
        // At 400 by 701 the panel is reduced by 19 and 175, giving x 19, y 175 and a size of 362
        // by 351, so the fill point is (55, 218).
        panelFill = { panel.getX() + panel.getWidth() / 10, panel.getY() + panel.getHeight() / 8 };
    }

    juce::Point<int> background, frame, hallBox, stadiumBox, veil, panelFill;
};
} // namespace

TEST_F (EditorSnapshot, WritesThePicturesOfTheMainStates)
{
    struct Case
    {
        const char* name;
        int width;
        int theme;
    };

    const Case windows[] = {
        { "origin-400", 400, 1 },      { "origin-800", 800, 1 },    { "origin-200", 200, 1 },
        { "night-shift-400", 400, 7 }, { "varnhold-800", 800, 10 },
    };

    for (const auto& c : windows)
    {
        const auto editor = open (c.width, c.theme);
        const auto image = render (*editor);
        write (image, c.name);

        EXPECT_EQ (image.getWidth(), c.width);
        // The expected height is the width over aspectRatio, cut to an int; for example 800 / 0.57
        // = 1403.5 gives 1403.
        EXPECT_EQ (image.getHeight(), static_cast<int> (c.width / BrevaneAudioProcessorEditor::aspectRatio));

        const auto colours = Themes::makeThemes()[static_cast<size_t> (c.theme - 1)].colours;
        const Landmarks at (image.getBounds());
        expectColourAt (image, at.background, colours.background, juce::String (c.name) + " background");
        // The frame is drawn in the theme's text colour, so the point on its left line must match
        // that colour exactly.
        expectColourAt (image, at.frame, colours.text, juce::String (c.name) + " pad frame");
        // Hall is the mode of a fresh processor.
        expectColourAt (image, at.hallBox, colours.accent, juce::String (c.name) + " Hall");
        // An unselected mode shows the background inside its box, so together the Hall and Stadium
        // checks confirm that only the selected one is lit.
        expectColourAt (image, at.stadiumBox, colours.background, juce::String (c.name) + " Stadium");
    }

    {
        const auto editor = open (400, 7);
        const auto nightShift = Themes::makeThemes()[6].colours;
        const Landmarks at (editor->getLocalBounds());

        setPlain (ParamIDs::bypassAll, 1.0f);
        // Setting reverbMode to 1 moves the selection from Hall to Stadium, which is why the
        // checks below expect the accent in Stadium and the background in Hall.
        setPlain (ParamIDs::reverbMode, 1.0f);
        setPlain (ParamIDs::dream, 1.0f);
        setPlain (ParamIDs::output, -0.4f);
        setPlain (ParamIDs::mix, 0.35f);
        processor.inputLevel = -20.0f;
        const auto bypassed = render (*editor);
        write (bypassed, "night-shift-400-bypassed");

        // Everything below the title at half strength.
        const auto halfWay = [&] (juce::Colour colour)
        { return colour.interpolatedWith (nightShift.background, 0.5f); };
        // The header point keeps the full background colour while everything below the title is
        // blended halfway toward it; the tolerance of 2 absorbs rounding in that blend.
        expectColourAt (bypassed, at.background, nightShift.background, "bypassed background", 2);
        expectColourAt (bypassed, at.frame, halfWay (nightShift.text), "bypassed pad frame", 2);
        expectColourAt (bypassed, at.stadiumBox, halfWay (nightShift.accent), "bypassed Stadium", 2);
        expectColourAt (bypassed, at.hallBox, nightShift.background, "bypassed Hall", 2);

        setPlain (ParamIDs::bypassAll, 0.0f);
        const auto active = render (*editor);
        write (active, "night-shift-400-active");

        expectColourAt (active, at.frame, nightShift.text, "active pad frame");
        expectColourAt (active, at.stadiumBox, nightShift.accent, "active Stadium");
        // Turning bypass off must change more than 10000 pixels, so the half-strength look covers
        // a large part of the window and not just the sampled points.
        EXPECT_GT (Rendering::countDifferences (active, bypassed), 10000);
    }

    for (const auto width : { 200, 400 })
    {
        const auto editor = open (width, 1);
        const EditorChildren children (*editor);
        ASSERT_TRUE (children.complete());
        // onClick is called directly instead of simulating a mouse click, which opens the settings
        // panel for the render below.
        children.settingsButton->onClick();
        const auto image = render (*editor);
        write (image, "origin-" + juce::String (width) + "-settings");

        const auto origin = Themes::makeThemes()[0].colours;
        const Landmarks at (image.getBounds());
        // The veil is a translucent colour drawn over the background, so the expected value is
        // that colour composited onto the theme background.
        expectColourAt (image, at.veil, origin.background.overlaidWith (juce::Colour (0xbf292929)), "veil", 2);
        expectColourAt (image, at.panelFill, origin.background, "settings panel");
    }

    {
        // The four colours, in the order background, text, dimmed and accent, are the same values
        // that are stored as hex text just below, so the picture can be checked against them.
        const VH::ThemeColours custom { juce::Colour (0xff202a36), juce::Colour (0xfff0e6d2), juce::Colour (0xff3a4656),
                                        juce::Colour (0xffe07a5f) };
        storePreference ("custom_theme_background", "ff202a36");
        storePreference ("custom_theme_text", "fff0e6d2");
        storePreference ("custom_theme_dimmed", "ff3a4656");
        storePreference ("custom_theme_accent", "ffe07a5f");
        // Theme 11 is the one the custom_theme_ preferences feed, and the four stored strings must
        // be in place before open builds the editor.
        const auto editor = open (400, 11);
        const EditorChildren children (*editor);
        ASSERT_TRUE (children.complete());
        children.settingsButton->onClick();
        const auto settings = render (*editor);
        write (settings, "custom-400-settings");

        const Landmarks at (settings.getBounds());
        expectColourAt (settings, at.panelFill, custom.background, "custom settings panel");

        const SettingsChildren panel (*children.settingsPanel);
        ASSERT_TRUE (panel.complete());
        // Opens the custom theme editor inside the settings panel; customThemeMenu holds the four
        // colour rows checked below.
        panel.customThemeButton->onClick();
        const auto themeEditor = render (*editor);
        write (themeEditor, "custom-400-theme-editor");

        // Each row's round swatch is filled with its colour.
        const ColourRows rows (*panel.customThemeMenu);
        ASSERT_TRUE (rows.complete());
        const juce::Colour rowColours[] = { custom.background, custom.text, custom.dimmed, custom.accent };
        for (size_t row = 0; row < 4; ++row)
        {
            const auto bounds = rows.rows[row]->getBounds();
            // The sample point sits half a row height in from the row's right edge, on the row's
            // centre line.
            const juce::Point<int> swatch { bounds.getRight() - bounds.getHeight() / 2, bounds.getCentreY() };
            expectColourAt (themeEditor, swatch, rowColours[row], "swatch " + juce::String (row));
        }
    }
}
