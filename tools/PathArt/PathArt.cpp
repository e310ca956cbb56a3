/*
 * Builds icon and emblem outlines as juce::Path shapes from plain geometry, and allPaths hands
 * each one out under a name. The shared helpers place points by angle, round polygon corners, find
 * where two circles cross, and trace circular arcs from cubic pieces. The gear, cloud and arrow
 * are drawn in units of about one around the origin, while the small arrows use pixel-sized
 * numbers. The emblem is a sine-shaped band with a V and an H, laid out in a 125.6 by 34.5 box.
 * emblemPlacement then stretches the emblem so that the wave fills that box exactly, and the same
 * transform is applied to the wave drawn alone.
 */
#include "PathArt.h"

namespace PathArt
{
namespace
{
    constexpr auto pi = juce::MathConstants<float>::pi;
    constexpr auto twoPi = juce::MathConstants<float>::twoPi;

    /** A point at `radius` from `centre`, at `angle` clockwise from twelve o'clock (JUCE's convention for arcs). */
    juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
    {
        return centre.getPointOnCircumference (radius, angle);
    }

    // Needs at least one point. The outline is closed back to the first point and every corner is
    // rounded by `cornerRadius`.
    juce::Path polygon (const std::vector<juce::Point<float>>& points, float cornerRadius)
    {
        juce::Path path;
        path.startNewSubPath (points.front());

        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo (points[i]);

        path.closeSubPath();
        return path.createPathWithRoundedCorners (cornerRadius);
    }

    /** The upper crossing point of two overlapping circles. */
    juce::Point<float> upperIntersection (juce::Point<float> c1, float r1, juce::Point<float> c2, float r2)
    {
        // `along` is the distance from c1 to the chord between the crossings, and `across` is half
        // that chord. The circles must overlap for the square root to be real. With c1 = (0,0), r1
        // = 5, c2 = (8,0) and r2 = 5, along is 4 and across is 3, giving (4,3) and (4,-3).
        const auto d = c1.getDistanceFrom (c2);
        const auto along = (d * d + r1 * r1 - r2 * r2) / (2.0f * d);
        const auto across = std::sqrt (r1 * r1 - along * along);
        const auto unit = (c2 - c1) / d;
        const auto base = c1 + unit * along;
        const juce::Point<float> normal { unit.y, -unit.x };
        const auto a = base + normal * across;
        const auto b = base - normal * across;
        // The point with the smaller y is returned, since y grows downwards on screen; in the
        // example that is (4,-3).
        return a.y < b.y ? a : b;
    }

    /** Continues the path along a circular arc, in cubic pieces of at most a quarter turn, so that the curve stays
        exact at any size. Angles run clockwise from twelve o'clock; the arc runs from `from` to `to`. */
    void arcTo (juce::Path& path, juce::Point<float> centre, float radius, float from, float to)
    {
        // Uses one cubic per started quarter turn, so a sweep of 1.4 pi takes three pieces. The
        // sign of `to - from` sets the direction of travel.
        const auto pieces = static_cast<int> (std::ceil (std::abs (to - from) / (pi * 0.5f)));
        const auto step = (to - from) / static_cast<float> (pieces);
        // This is the usual control distance for a cubic arc, about 0.552 of the radius for a
        // quarter turn. It becomes negative for backward sweeps, which flips the handles.
        const auto handle = 4.0f / 3.0f * std::tan (step / 4.0f) * radius;

        for (int i = 0; i < pieces; ++i)
        {
            const auto a0 = from + step * static_cast<float> (i);
            const auto a1 = a0 + step;
            const auto p0 = polar (centre, radius, a0);
            const auto p1 = polar (centre, radius, a1);
            // With angles clockwise from twelve, a point is centre + r (sin a, -cos a). Its
            // direction of travel is therefore (cos a, sin a).
            const juce::Point<float> tangent0 { std::cos (a0), std::sin (a0) };
            const juce::Point<float> tangent1 { std::cos (a1), std::sin (a1) };
            path.cubicTo (p0 + tangent0 * handle, p1 - tangent1 * handle, p1);
        }
    }

    /** The clockwise angle (from twelve o'clock) of a point seen from a centre. */
    float angleOf (juce::Point<float> centre, juce::Point<float> point) { return centre.getAngleToPoint (point); }

    // The emblem's wave: one period of a sine across the width, downwards first, thick in the middle and tapering to
    // points at both ends.
    constexpr float emblemWidth = 125.6f;
    constexpr float emblemHeight = 34.5f;
    constexpr float waveAmplitude = 14.6f;
    constexpr float waveThickness = 6.0f;
    constexpr int waveSteps = 96;

    // The centre line swings 14.6 either side of 17.25, between 2.65 and 31.85. Because sin starts
    // positive and y grows downwards, it dips first.
    float waveCentre (float x) { return emblemHeight * 0.5f + waveAmplitude * std::sin (twoPi * x / emblemWidth); }

    // The band is 6 thick at the middle. The exponent 0.6 keeps it broad for most of its length,
    // then it narrows quickly to a point at each end.
    float waveHalfThickness (float x)
    {
        const auto along = x / emblemWidth;
        // sin (pi) is not exactly zero in float and may fall just below it.
        return waveThickness * 0.5f * std::pow (std::max (0.0f, std::sin (pi * along)), 0.6f);
    }

    juce::Path rawWave()
    {
        std::vector<juce::Point<float>> upper, lower;

        for (int i = 0; i <= waveSteps; ++i)
        {
            const auto x = emblemWidth * static_cast<float> (i) / static_cast<float> (waveSteps);
            // `slope` is dy/dx of the centre line. Offsetting along the unit normal makes the
            // thickness run across the curve rather than straight down.
            const auto slope = waveAmplitude * twoPi / emblemWidth * std::cos (twoPi * x / emblemWidth);
            const juce::Point<float> normal = juce::Point<float> (-slope, 1.0f) / std::sqrt (1.0f + slope * slope);
            const juce::Point<float> centre { x, waveCentre (x) };
            const auto half = waveHalfThickness (x);
            upper.push_back (centre - normal * half);
            lower.push_back (centre + normal * half);
        }

        juce::Path path;
        path.startNewSubPath (upper.front());

        for (size_t i = 1; i < upper.size(); ++i)
            path.lineTo (upper[i]);

        // Walks the lower edge backwards from its second-to-last point. The last point is skipped
        // because, at zero thickness, it lies where the upper edge ended.
        for (auto i = lower.size() - 1; i-- > 0;)
            path.lineTo (lower[i]);

        path.closeSubPath();
        return path;
    }

    /** Bold geometric letters, stroke width `stroke`, in the box (x, y, w, h). */
    juce::Path letterV (juce::Rectangle<float> box, float stroke)
    {
        // The V's tip is flat, 1.24 strokes wide. The inner notch sits 1.6 strokes above the
        // bottom.
        const auto tipHalf = stroke * 0.62f;
        return polygon ({ { box.getX(), box.getY() },
                          { box.getX() + stroke * 1.15f, box.getY() },
                          { box.getCentreX(), box.getBottom() - stroke * 1.6f },
                          { box.getRight() - stroke * 1.15f, box.getY() },
                          { box.getRight(), box.getY() },
                          { box.getCentreX() + tipHalf, box.getBottom() },
                          { box.getCentreX() - tipHalf, box.getBottom() } },
                        stroke * 0.18f);
    }

    juce::Path letterH (juce::Rectangle<float> box, float stroke)
    {
        const auto l = box.getX(), r = box.getRight(), t = box.getY(), b = box.getBottom();
        // The crossbar is one stroke thick, centred in the box.
        const auto barTop = box.getCentreY() - stroke * 0.5f, barBottom = box.getCentreY() + stroke * 0.5f;
        return polygon ({ { l, t },
                          { l + stroke, t },
                          { l + stroke, barTop },
                          { r - stroke, barTop },
                          { r - stroke, t },
                          { r, t },
                          { r, b },
                          { r - stroke, b },
                          { r - stroke, barBottom },
                          { l + stroke, barBottom },
                          { l + stroke, b },
                          { l, b } },
                        stroke * 0.18f);
    }

    /** Maps the emblem so that the wave, and with it the whole emblem, spans exactly its nominal bounds. */
    juce::AffineTransform emblemPlacement()
    {
        // With proportions not kept, x and y are stretched separately. The band's thickness pushes
        // its raw bounds slightly past 0 to 34.5, and this mapping pulls them back onto the box
        // exactly.
        return rawWave().getTransformToScaleToFit ({ 0.0f, 0.0f, emblemWidth, emblemHeight }, false);
    }
} // namespace

juce::Path gear()
{
    constexpr int teeth = 8;
    constexpr float outer = 1.0f, root = 0.74f, hole = 0.3f;
    // These are half-widths of a tooth in radians at its tip and its root, about 0.165 and 0.243.
    constexpr float toothTopHalf = pi / teeth * 0.42f, toothRootHalf = pi / teeth * 0.62f;
    const juce::Point<float> centre;

    std::vector<juce::Point<float>> points;

    for (int i = 0; i < teeth; ++i)
    {
        const auto middle = twoPi * static_cast<float> (i) / teeth;
        // Each tooth adds four corners and the gap after it adds two points on the root circle, 48
        // points for eight teeth.
        points.push_back (polar (centre, root, middle - toothRootHalf));
        points.push_back (polar (centre, outer, middle - toothTopHalf));
        points.push_back (polar (centre, outer, middle + toothTopHalf));
        points.push_back (polar (centre, root, middle + toothRootHalf));

        // The root between two teeth follows the circle.
        const auto nextStart = middle + twoPi / teeth - toothRootHalf;
        for (int k = 1; k < 3; ++k)
            points.push_back (
                polar (centre, root, juce::jmap (static_cast<float> (k) / 3.0f, middle + toothRootHalf, nextStart)));
    }

    auto path = polygon (points, 0.06f);
    path.addEllipse (-hole, -hole, hole * 2.0f, hole * 2.0f);
    // Even-odd filling makes the centre circle a hole, whatever direction the outline and the
    // circle run.
    path.setUsingNonZeroWinding (false);
    return path;
}

juce::Path cloud()
{
    const juce::Point<float> left { -0.62f, 0.12f }, middle { -0.08f, -0.2f }, right { 0.56f, 0.04f };
    constexpr float leftRadius = 0.36f, middleRadius = 0.6f, rightRadius = 0.44f;

    const auto leftMiddle = upperIntersection (left, leftRadius, middle, middleRadius);
    const auto middleRight = upperIntersection (middle, middleRadius, right, rightRadius);

    juce::Path path;
    // Angle pi is six o'clock, so the outline starts at the bottom of the left circle, at y =
    // 0.48.
    path.startNewSubPath (polar (left, leftRadius, pi));
    // Adding twoPi puts the target angle above pi, so the arc runs clockwise up over the left
    // circle.
    arcTo (path, left, leftRadius, pi, twoPi + angleOf (left, leftMiddle));
    arcTo (path, middle, middleRadius, angleOf (middle, leftMiddle), angleOf (middle, middleRight));
    // The right circle also ends at its bottom, y = 0.04 + 0.44 = 0.48. The closing line is
    // therefore a flat base.
    arcTo (path, right, rightRadius, angleOf (right, middleRight), pi);
    path.closeSubPath();
    return path;
}

juce::Path circularArrow()
{
    constexpr float outer = 1.0f, inner = 0.7f, start = 0.32f * pi, end = 1.72f * pi;
    constexpr float headHalfWidth = 0.36f, headLength = 0.5f;
    const juce::Point<float> centre;
    // The arrow's shaft and head share a centre radius of 0.85.
    const auto middle = (outer + inner) * 0.5f;

    const auto headBase = polar (centre, middle, end);
    // At `end`, `outward` points away from the centre and `clockwise` along the direction of
    // travel. The head's wings reach from radius 0.49 to 1.21, and its tip lies 0.5 ahead.
    const juce::Point<float> outward { std::sin (end), -std::cos (end) };
    const juce::Point<float> clockwise { std::cos (end), std::sin (end) };

    juce::Path path;
    path.startNewSubPath (polar (centre, outer, start));
    arcTo (path, centre, outer, start, end);
    path.lineTo (headBase + outward * headHalfWidth);
    path.lineTo (headBase + clockwise * headLength);
    path.lineTo (headBase - outward * headHalfWidth);
    path.lineTo (polar (centre, inner, end));
    // Runs back along the inner edge, from `end` to `start`, as a negative sweep.
    arcTo (path, centre, inner, end, start);
    path.closeSubPath();
    return path.createPathWithRoundedCorners (0.05f);
}

juce::Path upDownArrows()
{
    constexpr float width = 11.8f, height = 12.5f, triangleHeight = 5.0f;
    // An upward triangle at the top and a downward one at the bottom leave a 2.5 gap between them.
    auto path = polygon ({ { 0.0f, triangleHeight }, { width * 0.5f, 0.0f }, { width, triangleHeight } }, 0.7f);
    path.addPath (polygon (
        { { 0.0f, height - triangleHeight }, { width, height - triangleHeight }, { width * 0.5f, height } }, 0.7f));
    return path;
}

juce::Path subMenuArrow() { return polygon ({ { 0.0f, 0.0f }, { 5.2f, 4.35f }, { 0.0f, 8.7f } }, 0.8f); }

juce::Path emblemWave()
{
    // Uses the same placement as emblem(), so this wave lines up exactly with the wave inside the
    // emblem.
    auto path = rawWave();
    path.applyTransform (emblemPlacement());
    return path;
}

juce::Path emblem()
{
    // The V sits in the hollow above the wave's trough, the H under its crest, each clear of the wave by `gap`.
    constexpr float stroke = 4.6f, gap = 3.6f, margin = 1.0f;
    // At a quarter of the width the wave is lowest on screen, with centre y 31.85 and half
    // thickness about 2.44, so the V ends near y 25.8. At three quarters it is highest, at 2.65,
    // so the H starts near y 10.2.
    const auto troughX = emblemWidth * 0.25f, crestX = emblemWidth * 0.75f;
    const auto vBottom = waveCentre (troughX) - waveHalfThickness (troughX) - gap;
    const auto hTop = waveCentre (crestX) + waveHalfThickness (crestX) + gap + 1.5f;

    auto path = rawWave();
    path.addPath (letterV ({ troughX - 13.0f, margin, 26.0f, vBottom - margin }, stroke));
    path.addPath (letterH ({ crestX - 10.0f, hTop, 20.0f, emblemHeight - margin - hTop }, stroke));
    // Applies one transform to the wave and the letters, so the letters keep their place relative
    // to the wave.
    path.applyTransform (emblemPlacement());
    return path;
}

std::vector<NamedPath> allPaths()
{
    // These names are the keys under which each shape is handed out.
    return { { "settingsButton", gear() },    { "cloud", cloud() },
             { "reset", circularArrow() },    { "arrows", upDownArrows() },
             { "menuArrow", subMenuArrow() }, { "emblem", emblem() },
             { "emblemWave", emblemWave() } };
}
} // namespace PathArt
