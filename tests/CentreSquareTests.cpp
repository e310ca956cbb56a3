/*
 * Checks the XY pad's geometry, its level marks and its mouse handling against worked figures for
 * a 400 by 376 pad. Layout and LevelMarks are pure functions of size and level, so they are tested
 * without a component. The fixture builds a pad bound to the x and y parameters, the processor's
 * input level and its themes. Rendering tests set the parameters and read pixels. Mouse tests put
 * the pad on the desktop and watch each parameter through a HostView, which counts gestures,
 * changes and changes made outside a gesture; x runs left to right across the pad area and y
 * bottom to top.
 */
#include "support/EditorTestSupport.h"

using namespace EditorTest;

namespace
{
// Layout figures are compared to three decimals, so values worked out by hand to that precision
// pass.
constexpr float tolerance = 0.001f;

// Checks position and size one by one, so a failure names the coordinate that is off.
void expectRect (juce::Rectangle<float> actual, float x, float y, float w, float h)
{
    EXPECT_NEAR (actual.getX(), x, tolerance);
    EXPECT_NEAR (actual.getY(), y, tolerance);
    EXPECT_NEAR (actual.getWidth(), w, tolerance);
    EXPECT_NEAR (actual.getHeight(), h, tolerance);
}

/** The pad of the default window, on the desktop so that it receives real mouse input. */
class CentreSquareTest : public EditorFixture
{
protected:
    // The pad gets the same size that the layout member is computed for, so tests can convert
    // between pixels and parameter values through layout.
    CentreSquareTest() { pad.setSize (400, 376); }

    CentreSquare pad { param (ParamIDs::x), param (ParamIDs::y), processor.inputLevel, processor.themes };
    const CentreSquare::Layout layout = CentreSquare::Layout::forSize (400.0f, 376.0f);
};
} // namespace

TEST (CentreSquareLayout, DefaultPadFigures)
{
    const auto layout = CentreSquare::Layout::forSize (400.0f, 376.0f);

    EXPECT_NEAR (layout.frameThickness, 9.641f, tolerance);
    EXPECT_NEAR (layout.frameCornerSize, 18.8f, tolerance);
    EXPECT_NEAR (layout.crossThickness, 4.7f, tolerance);
    // The frame square is the height less a margin, 376 - 2 x 4.821 = 366.359, centred across:
    // (400 - 366.359) / 2 = 16.821.
    expectRect (layout.frameArea, 16.821f, 4.821f, 366.359f, 366.359f);
    // The pad area sits half a frame thickness inside the frame: 16.821 + 9.641 / 2 = 21.641, and
    // 366.359 - 9.641 = 356.718 wide.
    expectRect (layout.padArea, 21.641f, 9.641f, 356.718f, 356.718f);
    // Each label square is 52 wide and centred on its edge; 162 + 26 = 188 is the pad's vertical
    // centre.
    EXPECT_EQ (layout.leftLabelArea, juce::Rectangle<int> (17, 162, 52, 52));
    EXPECT_EQ (layout.rightLabelArea, juce::Rectangle<int> (331, 162, 52, 52));
    EXPECT_EQ (layout.topLabelArea, juce::Rectangle<int> (174, 5, 52, 52));
    EXPECT_EQ (layout.bottomLabelArea, juce::Rectangle<int> (174, 319, 52, 52));
    EXPECT_NEAR (layout.edgeLabelFontHeight, 40.0f, tolerance);
}

TEST (CentreSquareLayout, EmptyPadHasEmptyAreas)
{
    // With zero size the margins leave nothing, and both areas must report empty.
    const auto layout = CentreSquare::Layout::forSize (0.0f, 0.0f);
    EXPECT_TRUE (layout.padArea.isEmpty());
    EXPECT_TRUE (layout.frameArea.isEmpty());
}

TEST (CentreSquareLevel, DotShrinksAndRingsGrowAndFadeIn)
{
    struct Case
    {
        float level;
        float dot;
        std::array<float, 3> rings;
        std::array<juce::uint8, 3> alphas;
    };

    // Levels at or below -90 dB give the same marks, as do 0 dB and above, so the mapping clamps
    // at both ends; at -30 dB the middle ring is half faded in, at alpha 128.
    const Case cases[] = {
        { -120.0f, 20.935f, { 23.028f, 25.331f, 27.864f }, { 0, 0, 0 } },
        { -90.0f, 20.935f, { 23.028f, 25.331f, 27.864f }, { 0, 0, 0 } },
        { -45.0f, 16.748f, { 39.776f, 75.575f, 143.592f }, { 255, 0, 0 } },
        { -30.0f, 15.352f, { 45.359f, 98.277f, 212.934f }, { 255, 128, 0 } },
        { 0.0f, 12.561f, { 56.524f, 152.615f, 412.060f }, { 255, 255, 255 } },
        { 6.0f, 12.561f, { 56.524f, 152.615f, 412.060f }, { 255, 255, 255 } },
    };

    const auto frameWidth = CentreSquare::Layout::forSize (400.0f, 376.0f).frameArea.getWidth();

    for (const auto& c : cases)
    {
        const auto marks = CentreSquare::LevelMarks::forLevel (c.level, frameWidth);
        EXPECT_NEAR (marks.dotDiameter, c.dot, 0.002f) << c.level << " dB";

        for (size_t ring = 0; ring < 3; ++ring)
        {
            EXPECT_NEAR (marks.ringDiameters[ring], c.rings[ring], 0.01f) << c.level << " dB, ring " << ring;
            // The float alpha is turned into an 8-bit value through a colour, so it can be matched
            // exactly against the table.
            EXPECT_EQ (juce::Colour (0xff000000).withAlpha (marks.ringAlphas[ring]).getAlpha(), c.alphas[ring])
                << c.level << " dB, ring " << ring;
        }
    }
}

TEST_F (CentreSquareTest, HandleFollowsTheParametersWithoutAnyClick)
{
    struct Case
    {
        float x, y;
        juce::Point<int> handle;
    };

    // The dot is drawn in the accent colour around the handle; its inner pixels are exact. In the corners, the
    // pixels checked lie inside the dot but clear of the frame's rounded corner.
    const Case cases[] = {
        { 0.5f, 0.5f, { 200, 188 } },
        { 0.0f, 0.0f, { 27, 361 } },
        { 1.0f, 1.0f, { 373, 15 } },
        { 0.25f, 0.75f, { 111, 99 } },
    };

    const auto accent = processor.themes.getCurrentTheme().colours.accent;

    for (const auto& c : cases)
    {
        setPlain (ParamIDs::x, c.x);
        setPlain (ParamIDs::y, c.y);
        const auto image = render (pad);

        // For 0.5, 0.5 the handle sits at the pad area's centre: 21.641 + 356.718 / 2 = 200 and
        // 9.641 + 356.718 / 2 = 188. A y of 0 lands at the bottom, hence 361.
        EXPECT_EQ (image.getPixelAt (c.handle.x, c.handle.y), accent) << c.x << ", " << c.y;
        // 14 pixels to the right lies beyond the radius of the largest dot in the level table,
        // about 10.5, so that pixel must not be the accent colour.
        EXPECT_NE (image.getPixelAt (c.handle.x + 14, c.handle.y), accent) << c.x << ", " << c.y;
    }
}

TEST_F (CentreSquareTest, DragMovesBothParametersInOneGesture)
{
    const OnDesktop window (pad);
    DesktopMouse mouse (pad);
    HostView hostX (param (ParamIDs::x));
    HostView hostY (param (ParamIDs::y));

    const auto& area = layout.padArea;
    // The press starts at the pad centre, inside the pad area, so the drag counts as a gesture.
    mouse.moveTo ({ 200.0f, 188.0f });
    mouse.press ({ 200.0f, 188.0f });
    mouse.dragTo ({ 120.0f, 100.0f });
    mouse.dragTo ({ 110.0f, 80.0f });
    mouse.release ({ 110.0f, 80.0f });

    // The value comes from the last drag point alone, scaled through the pad area; y is inverted:
    // 1 - (80 - 9.641) / 356.718.
    EXPECT_NEAR (plain (ParamIDs::x), (110.0f - area.getX()) / area.getWidth(), 1.0e-6f);
    EXPECT_NEAR (plain (ParamIDs::y), 1.0f - (80.0f - area.getY()) / area.getHeight(), 1.0e-6f);

    for (const auto* host : { &hostX, &hostY })
    {
        EXPECT_EQ (host->gestureStarts, 1);
        EXPECT_EQ (host->gestureEnds, 1);
        // At least one change comes from each drag step, and every change falls inside the single
        // gesture that the press opened and the release closed.
        EXPECT_GE (host->changes, 2);
        EXPECT_EQ (host->changesOutsideGestures, 0);
    }
}

TEST_F (CentreSquareTest, DragFarOutsidePinsTheHandleToTheEdges)
{
    struct Case
    {
        juce::Point<float> target;
        float x, y;
    };

    // Points far off the pad clamp each axis to 0 or 1 on its own; a point off one edge only keeps
    // the other axis's scaled value.
    const Case cases[] = {
        { { -5000.0f, -5000.0f }, 0.0f, 1.0f },
        { { 5000.0f, 5000.0f }, 1.0f, 0.0f },
        { { 5000.0f, 150.0f }, 1.0f, 1.0f - (150.0f - layout.padArea.getY()) / layout.padArea.getHeight() },
        { { 200.0f, -300.0f }, (200.0f - layout.padArea.getX()) / layout.padArea.getWidth(), 1.0f },
    };

    const OnDesktop window (pad);
    DesktopMouse mouse (pad);

    for (const auto& c : cases)
    {
        // A fresh HostView for each case, so its counts show exactly one gesture for each press
        // and release.
        HostView hostX (param (ParamIDs::x));
        mouse.moveTo ({ 200.0f, 188.0f });
        mouse.press ({ 200.0f, 188.0f });
        mouse.dragTo (c.target);
        mouse.release (c.target);

        EXPECT_NEAR (plain (ParamIDs::x), c.x, 1.0e-6f) << c.target.toString();
        EXPECT_NEAR (plain (ParamIDs::y), c.y, 1.0e-6f) << c.target.toString();
        EXPECT_EQ (hostX.gestureStarts, 1);
        EXPECT_EQ (hostX.gestureEnds, 1);
    }
}

TEST_F (CentreSquareTest, PressOnTheFrameDoesNothingButDoubleClickThereRecentres)
{
    setPlain (ParamIDs::x, 0.2f);
    setPlain (ParamIDs::y, 0.9f);

    const OnDesktop window (pad);
    DesktopMouse mouse (pad);
    HostView hostX (param (ParamIDs::x));

    // Inside the frame square, on its line, left of the active square.
    const juce::Point<float> onFrame { 18.0f, 188.0f };
    // x 18 lies between the frame's left edge at 16.821 and the pad area's at 21.641, so the press
    // misses the active square.
    mouse.moveTo (onFrame);
    mouse.press (onFrame);
    mouse.dragTo ({ 200.0f, 188.0f });
    mouse.release ({ 200.0f, 188.0f });

    // Neither parameter moved and no gesture opened, even though the drag ended at the centre.
    EXPECT_NEAR (plain (ParamIDs::x), 0.2f, 1.0e-6f);
    EXPECT_NEAR (plain (ParamIDs::y), 0.9f, 1.0e-6f);
    EXPECT_EQ (hostX.gestureStarts, 0);
    EXPECT_EQ (hostX.changes, 0);

    mouse.doubleClick (onFrame);

    // Compared exactly, so recentring must land on 0.5 itself.
    EXPECT_EQ (plain (ParamIDs::x), 0.5f);
    EXPECT_EQ (plain (ParamIDs::y), 0.5f);
    // On the frame, the double click recentres without opening a gesture.
    EXPECT_EQ (hostX.gestureStarts, 0);
}

TEST_F (CentreSquareTest, DoubleClickInsideRecentres)
{
    const OnDesktop window (pad);
    DesktopMouse mouse (pad);
    HostView hostX (param (ParamIDs::x));

    mouse.doubleClick ({ 300.0f, 60.0f });

    EXPECT_EQ (plain (ParamIDs::x), 0.5f);
    EXPECT_EQ (plain (ParamIDs::y), 0.5f);
    // The two presses of the double click each open and close a gesture of their own.
    EXPECT_EQ (hostX.gestureStarts, hostX.gestureEnds);
}
