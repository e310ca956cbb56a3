/*
 * Renders the two button looks, SimpleButtonLook and SimplePathButtonLook, into small images and
 * checks single pixels, ink bounds and coverage against geometry worked out by hand from the
 * looks' ratios and scales. Every test draws with a theme whose four colours are opaque and unlike
 * one another, so the colour of a pixel shows which theme role painted it. A look is set up
 * through its public fields (ratios, font, icon path, scales) before it draws. The button's state
 * reaches it either through a JUCE button or as arguments to drawButton. Later tests draw again
 * with the same look to show that nothing from one draw carries into the next.
 */
#include "support/Rendering.h"
#include "ui/Fonts.h"
#include "ui/PluginEditor.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
// Being opaque, any pixel fully inside a shape equals one of these exactly, which is what the
// EXPECT_EQ checks on single pixels rely on.
const juce::Colour background { 0xffffffff }, text { 0xff000000 }, dimmed { 0xff808080 }, accent { 0xffff0000 };

/** One theme whose four colours are easy to tell apart. */
const VH::ThemeList themes ({ VH::Theme { "Test", { background, text, dimmed, accent } } });

// True when Rendering::boundsOf finds at least one pixel of exactly this colour in the region; an
// empty rectangle means none matched.
bool hasPixel (const juce::Image& image, juce::Colour colour, juce::Rectangle<int> region)
{
    return ! Rendering::boundsOf (
                 image, [&] (juce::Colour c) { return c == colour; }, region)
                 .isEmpty();
}

TEST (SimpleButtonLook, ToggleBoxOutlineAndLabelInEachStyleAndState)
{
    using Style = VH::SimpleButtonLook::Style;

    // componentIdAsText makes the look draw the button's component ID, "Room", as its label; with
    // it false the label area must hold nothing but the fill.
    struct Case
    {
        Style style;
        bool on;
        bool componentIdAsText;
        std::optional<juce::Colour> edge;  // at x 1, inside the outline's width
        juce::Colour fill;                 // inside the box, clear of the label
        std::optional<juce::Colour> label; // none: no label at all
    };

    const Case cases[] = {
        { Style::outlined, false, true, text, background, text },
        // The outline stays on top of the accent fill.
        { Style::outlined, true, true, text, accent, background },
        // A solid box has no outline: it starts half an outline inside the button.
        { Style::solid, false, true, std::nullopt, text, background },
        { Style::solid, true, true, std::nullopt, accent, background },
        { Style::outlined, false, false, text, background, std::nullopt },
    };

    for (const auto& c : cases)
    {
        // The mode buttons' ratios (6, 5) on a 100 x 30 toggle: outline 5, corner 6, box (2.5, 2.5, 95, 25).
        VH::SimpleButtonLook look (themes, c.style, c.componentIdAsText);
        look.outlineRatio = BrevaneAudioProcessorEditor::modeOutlineRatio;
        look.cornerRatio = BrevaneAudioProcessorEditor::modeCornerRatio;
        look.font = Fonts::daysOne (20.0f);

        juce::ToggleButton button;
        button.setComponentID ("Room");
        button.setSize (100, 30);
        button.setToggleState (c.on, juce::dontSendNotification);

        const auto image =
            Rendering::render (100, 30, [&] (juce::Graphics& g) { look.drawToggleButton (g, button, false, false); });
        const auto description = juce::String ((int) c.style) + (c.on ? " on" : " off");

        // The rounded corner of radius 6 leaves the image's corner pixel uncovered in every style.
        EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << description << ": rounded corner";

        if (c.edge.has_value())
        {
            // The outline is stroked 5 wide, centred on the box edge at 2.5, so it covers x 0 to
            // 5, and both x 1 and x 4 fall in it.
            EXPECT_EQ (image.getPixelAt (1, 15), *c.edge) << description;
            EXPECT_EQ (image.getPixelAt (4, 15), *c.edge) << description;
            // Only an outlined box reaches every edge of the image, because its stroke extends
            // half its width outside the box.
            EXPECT_EQ (Rendering::inkBounds (image), juce::Rectangle<int> (0, 0, 100, 30)) << description;
        }
        else
        {
            // A solid box starts at x 2.5, so x 1 stays clear and x 4 is already inside the fill.
            EXPECT_EQ (image.getPixelAt (1, 15).getAlpha(), 0) << description;
            EXPECT_EQ (image.getPixelAt (4, 15), c.fill) << description;
        }

        // (10, 7) lies inside the box in every style, left of the label area that starts at x 20.
        EXPECT_EQ (image.getPixelAt (10, 7), c.fill) << description;

        const juce::Rectangle<int> labelArea { 20, 6, 60, 18 };
        if (c.label.has_value())
            EXPECT_TRUE (hasPixel (image, *c.label, labelArea)) << description;
        else
            EXPECT_EQ (Rendering::boundsOf (
                           image, [&] (juce::Colour p) { return p != c.fill; }, labelArea),
                       juce::Rectangle<int>())
                << description;
    }
}

/** A square icon: its fitted size is easy to see. */
juce::Path squareIcon()
{
    juce::Path path;
    path.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
    return path;
}

/** An icon-only look drawing the square at 0.8 of the button, and half that while held down. */
std::unique_ptr<VH::SimplePathButtonLook> shrinkingSquareLook()
{
    auto look = std::make_unique<VH::SimplePathButtonLook> (themes, VH::SimplePathButtonLook::Style::iconOnly);
    look->iconPath = squareIcon();
    look->iconScale = 0.8f;
    look->pressedScale = 0.5f;
    return look;
}

TEST (SimplePathButtonLook, AHeldTextButtonShowsTheIconScaledAndInTheOnColour)
{
    struct Case
    {
        bool highlighted, down;
        juce::Rectangle<int> icon;
        juce::Colour colour;
    };

    // iconScale 0.8 and pressedScale 0.5 in a 100 x 50 button: a 40-pixel icon, 20 while held.
    // Off, the icon takes the text colour; held, the accent.
    const Case cases[] = {
        { false, false, { 30, 5, 40, 40 }, text },
        { true, false, { 30, 5, 40, 40 }, text },
        { false, true, { 40, 15, 20, 20 }, accent },
        { false, false, { 30, 5, 40, 40 }, text },
    };

    // One look serves every case; the last case repeats the first so that a held draw is shown to
    // leave nothing behind.
    auto look = shrinkingSquareLook();

    juce::TextButton button;
    button.setSize (100, 50);

    for (const auto& c : cases)
    {
        const auto image =
            Rendering::render (100, 50,
                               [&] (juce::Graphics& g)
                               { look->drawButtonBackground (g, button, juce::Colours::pink, c.highlighted, c.down); });

        EXPECT_EQ (Rendering::inkBounds (image), c.icon) << c.highlighted << c.down;
        // The button's centre lies inside the icon at either size, so it shows the icon's colour.
        EXPECT_EQ (image.getPixelAt (50, 25), c.colour) << c.highlighted << c.down;
    }
}

TEST (SimplePathButtonLook, AToggledButtonIgnoresThePressedScale)
{
    auto look = shrinkingSquareLook();

    juce::ToggleButton button;
    button.setSize (100, 50);
    button.setToggleState (true, juce::dontSendNotification);

    const auto image =
        Rendering::render (100, 50, [&] (juce::Graphics& g) { look->drawToggleButton (g, button, true, true); });

    // Held down and hovered, a toggle still draws the icon at 40 pixels, and takes the accent only
    // because it is on.
    EXPECT_EQ (Rendering::inkBounds (image), juce::Rectangle<int> (30, 5, 40, 40));
    EXPECT_EQ (image.getPixelAt (50, 25), accent);
}

/** The icon's width along its middle row, its height along its middle column and its centre, to a fraction of a
    pixel, from the coverage of the pixels. */
struct Coverage
{
    double width = 0.0, height = 0.0;
    juce::Point<double> centre;
};

// Each pixel's alpha counts as its coverage, placed at its centre (x + 0.5, y + 0.5). The centre
// is the coverage-weighted mean of those positions, and width and height sum the coverage along
// the row and the column through it. For the 100 x 25 icon at y 12.5 the centre is (50, 25), and
// row 25 is fully covered across 100 pixels, giving a width of 100.
Coverage coverageOf (const juce::Image& image)
{
    const auto coverage = [&] (int x, int y) { return image.getPixelAt (x, y).getFloatAlpha(); };
    double total = 0.0, sumX = 0.0, sumY = 0.0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            total += coverage (x, y);
            sumX += coverage (x, y) * (x + 0.5);
            sumY += coverage (x, y) * (y + 0.5);
        }

    Coverage result;
    result.centre = { sumX / total, sumY / total };

    for (int x = 0; x < image.getWidth(); ++x)
        result.width += coverage (x, static_cast<int> (result.centre.y));

    for (int y = 0; y < image.getHeight(); ++y)
        result.height += coverage (static_cast<int> (result.centre.x), y);

    return result;
}

TEST (SimplePathButtonLook, TheIconKeepsItsProportionsAndIsCentred)
{
    struct Case
    {
        float iconWidth, iconHeight;
        juce::Rectangle<float> expected;
    };

    // A 20 x 5 icon scaled by 5 fills the width: 25 high, with (50 - 25) / 2 = 12.5 above. A 5 x
    // 20 icon scaled by 2.5 fills the height: 12.5 wide, at (100 - 12.5) / 2 = 43.75. The path
    // sits at (300, 600), so fitting must ignore where the path lies.
    const Case cases[] = {
        { 20.0f, 5.0f, { 0.0f, 12.5f, 100.0f, 25.0f } }, // wider than the button: limited by the width
        { 5.0f, 20.0f, { 43.75f, 0.0f, 12.5f, 50.0f } }, // taller: limited by the height
    };

    for (const auto& c : cases)
    {
        VH::SimplePathButtonLook look (themes, VH::SimplePathButtonLook::Style::iconOnly);
        // The default scales are kept, and the expected rectangles show the icon filling the
        // button along its limiting side.
        look.iconPath.addRectangle (300.0f, 600.0f, c.iconWidth, c.iconHeight);

        const auto drawn =
            coverageOf (Rendering::render (100, 50,
                                           [&] (juce::Graphics& g) {
                                               look.drawButton (g, { 0.0f, 0.0f, 100.0f, 50.0f }, false, 1.0f);
                                           }));

        EXPECT_NEAR (drawn.width, c.expected.getWidth(), 0.02) << c.iconWidth;
        EXPECT_NEAR (drawn.height, c.expected.getHeight(), 0.02) << c.iconWidth;
        EXPECT_NEAR (drawn.centre.x, c.expected.getCentreX(), 0.02) << c.iconWidth;
        EXPECT_NEAR (drawn.centre.y, c.expected.getCentreY(), 0.02) << c.iconWidth;
    }
}

TEST (SimplePathButtonLook, AnOutlinedIconIsHollowAndStrokedInsideTheButton)
{
    // The dream button's stroke ratio, 6, on a 30-pixel-high button: a 5-pixel stroke around an icon fitted into
    // (2.5, 2.5, 25, 25).
    VH::SimplePathButtonLook look (themes, VH::SimplePathButtonLook::Style::outlinedIcon);
    look.iconPath = squareIcon();
    look.strokeRatio = BrevaneAudioProcessorEditor::dreamStrokeRatio;

    for (auto on : { false, true })
    {
        const auto image = Rendering::render (30, 30,
                                              [&] (juce::Graphics& g) {
                                                  look.drawButton (g, { 0.0f, 0.0f, 30.0f, 30.0f }, on, 1.0f);
                                              });

        EXPECT_EQ (Rendering::inkBounds (image), juce::Rectangle<int> (0, 0, 30, 30)) << on;
        EXPECT_EQ (image.getPixelAt (1, 15), text) << on;
        EXPECT_EQ (image.getPixelAt (4, 15), text) << on;
        // Inside the stroke the icon is hollow when off, showing the background, and filled with
        // the accent when on.
        EXPECT_EQ (image.getPixelAt (6, 15), on ? accent : background) << on;
        EXPECT_EQ (image.getPixelAt (15, 15), on ? accent : background) << on;
    }
}

TEST (SimplePathButtonLook, ABoxedButtonDrawsItsBoxUnderTheIcon)
{
    VH::SimplePathButtonLook look (themes, VH::SimplePathButtonLook::Style::boxed);
    look.iconPath = squareIcon();

    for (auto on : { false, true })
    {
        // outlineRatio 8 on a 40-pixel height: a 5-pixel outline around the box (2.5, 2.5, 95, 35).
        const auto image = Rendering::render (100, 40,
                                              [&] (juce::Graphics& g) {
                                                  look.drawButton (g, { 0.0f, 0.0f, 100.0f, 40.0f }, on, 1.0f);
                                              });

        EXPECT_EQ (image.getPixelAt (1, 20), text) << on;
        // Inside the box but clear of the icon, the box is dimmed when on and takes the background
        // when off.
        EXPECT_EQ (image.getPixelAt (20, 20), on ? dimmed : background) << on;
        // The icon itself turns from the text colour to the accent when the button is on.
        EXPECT_EQ (image.getPixelAt (50, 20), on ? accent : text) << on;
    }
}

TEST (SimplePathButtonLook, DrawingLeavesTheLookAsItWasSoOneLookServesButtonsOfAnySize)
{
    VH::SimplePathButtonLook look (themes, VH::SimplePathButtonLook::Style::iconOnly);
    look.iconPath = VH::PathDatas::makePath (VH::PathDatas::settingsButton);
    const auto iconBounds = look.iconPath.getBounds();

    const auto draw = [&] (float size)
    {
        return Rendering::render (64, 64,
                                  [&] (juce::Graphics& g) {
                                      look.drawButton (g, { 0.0f, 0.0f, size, size }, false, 1.0f);
                                  });
    };

    // Drawing at 40, then at 20, then at 40 again must give identical images: a look that fitted
    // its path in place would draw the third image at the second size.
    const auto large = draw (40.0f);
    const auto small = draw (20.0f);
    const auto largeAgain = draw (40.0f);

    EXPECT_EQ (Rendering::countDifferences (large, largeAgain), 0);
    EXPECT_NEAR (Rendering::inkBounds (large).getWidth(), 40, 1);
    EXPECT_NEAR (Rendering::inkBounds (small).getWidth(), 20, 1);
    // The path's own bounds are unchanged after three fits, so drawing transforms a copy or the
    // graphics context, never iconPath itself.
    EXPECT_EQ (look.iconPath.getBounds(), iconBounds);
}

TEST (ButtonLooks, DrawInTheThemeChosenWhenTheyDraw)
{
    VH::ThemeList twoThemes ({ VH::Theme { "First", { background, text, dimmed, accent } },
                               VH::Theme { "Second", { accent, dimmed, text, background } } });
    VH::SimpleButtonLook boxLook (twoThemes, VH::SimpleButtonLook::Style::outlined, false);
    VH::SimplePathButtonLook iconLook (twoThemes, VH::SimplePathButtonLook::Style::iconOnly);
    iconLook.iconPath = squareIcon();
    juce::TextButton button;
    button.setSize (100, 30);

    // Going back to index 0 after 1 shows that the looks read the current theme each time they
    // draw and keep nothing from an earlier one.
    for (auto index : { 0, 1, 0 })
    {
        twoThemes.select (index);
        const auto& colours = twoThemes.getCurrentTheme().colours;
        const auto box =
            Rendering::render (100, 30, [&] (juce::Graphics& g) { boxLook.drawButton (g, button, false); });
        const auto icon = Rendering::render (30, 30,
                                             [&] (juce::Graphics& g) {
                                                 iconLook.drawButton (g, { 0.0f, 0.0f, 30.0f, 30.0f }, false, 1.0f);
                                             });

        // Outline 30 / 8 thick.
        EXPECT_EQ (box.getPixelAt (1, 15), colours.text) << index;
        // (10, 7) lies inside the 3.75-pixel outline, in the box's background fill.
        EXPECT_EQ (box.getPixelAt (10, 7), colours.background) << index;
        EXPECT_EQ (icon.getPixelAt (15, 15), colours.text) << index;
    }
}

// With no iconPath set, even an outlined icon in the on state draws no box, stroke or fill.
TEST (SimplePathButtonLook, AnEmptyIconDrawsNothing)
{
    VH::SimplePathButtonLook look (themes, VH::SimplePathButtonLook::Style::outlinedIcon);
    const auto image = Rendering::render (30, 30,
                                          [&] (juce::Graphics& g) {
                                              look.drawButton (g, { 0.0f, 0.0f, 30.0f, 30.0f }, true, 1.0f);
                                          });
    EXPECT_TRUE (Rendering::inkBounds (image).isEmpty());
}
} // namespace
