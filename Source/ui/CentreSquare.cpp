/*
 * Draws an X/Y pad whose handle follows two parameters, with rings around it that grow with the
 * input level. Layout::forSize derives every size from the component's height. resized recomputes
 * the layout and resends both attachments' values, which place the handle through moveHandle. A
 * drag inside the pad sets both parameters within one gesture each. refreshLevel repaints only
 * when the marks it computes differ from the last marks computed, and paint records the marks it
 * draws.
 */
#include "CentreSquare.h"

#include "Fonts.h"

namespace
{
// Ring q fades in between levels q - 1 and q (dB); the dot shrinks over the whole span.
constexpr std::array<float, 4> levelThresholds { -90.0f, -45.0f, -15.0f, 0.0f };
} // namespace

CentreSquare::Layout CentreSquare::Layout::forSize (float width, float height)
{
    Layout result;
    result.frameThickness = height / 39.0f;
    result.frameCornerSize = height / 20.0f;
    result.crossThickness = height / 80.0f;

    // The frame line is centred on the frame square's edge, so half of it lies outside.
    const auto margin = result.frameThickness * 0.5f;
    // The frame square is the height less one frame line. For example, a height of 390 gives a 10
    // px line, a margin of 5 and a side of 380. The x offset centres the square across the width.
    const auto side = juce::jmax (0.0f, height - 2.0f * margin);
    result.frameArea = { (width - height) * 0.5f + margin, margin, side, side };
    // The pad sits a further half-line inside, so the frame line covers the pad's rim; with a side
    // of 380 the pad is 370.
    result.padArea = result.frameArea.reduced (margin);

    // cell is a truncated seventh of the side, so 380 gives 54. x0 and y0 centre a cell in the
    // frame, and the offset of 190 - 27 = 163 moves it back by (380 - 54) / 2, so each label cell
    // starts on its frame edge.
    const auto cell = static_cast<int> (side / 7.0f);
    const auto roundedSide = juce::roundToInt (side);
    const auto x0 = juce::roundToInt (result.frameArea.getX()) + (roundedSide - cell) / 2;
    const auto y0 = juce::roundToInt (result.frameArea.getY()) + (roundedSide - cell) / 2;
    const auto offset = static_cast<int> (side * 0.5f) - cell / 2;

    result.leftLabelArea = { x0 - offset, y0, cell, cell };
    result.rightLabelArea = { x0 + offset, y0, cell, cell };
    result.topLabelArea = { x0, y0 - offset, cell, cell };
    result.bottomLabelArea = { x0, y0 + offset, cell, cell };
    result.edgeLabelFontHeight = static_cast<float> (cell) / 1.3f;
    return result;
}

CentreSquare::LevelMarks CentreSquare::LevelMarks::forLevel (float levelDecibels, float frameWidth)
{
    const auto floor = levelThresholds.front();
    // The level is clamped to -90..0 dB and mapped to amount 0..1; -45 dB gives 0.5.
    const auto level = juce::jlimit (floor, 0.0f, levelDecibels);
    const auto amount = (level - floor) / (0.0f - floor);
    const auto dotRadius = frameWidth / 35.0f;

    LevelMarks marks;
    // The dot shrinks from twice the radius at the floor to 1.2 times the radius at 0 dB.
    marks.dotDiameter = juce::jmax (0.0f, 2.0f * dotRadius - 2.0f * dotRadius * 0.4f * amount);

    // Each ring is growth times the one inside it, starting from the dot's full size. growth runs
    // from 1.1 at the floor to 2.7 at 0 dB, and is 1.9 at an amount of 0.5.
    const auto growth = 1.1f * (1.0f - amount) + 2.7f * amount;
    auto diameter = 2.0f * dotRadius;

    for (size_t ring = 0; ring < marks.ringDiameters.size(); ++ring)
    {
        diameter *= growth;
        marks.ringDiameters[ring] = diameter;

        const auto low = levelThresholds[ring];
        const auto high = levelThresholds[ring + 1];
        // A ring's alpha is the level's place between its two thresholds. At -30 dB, ring 0
        // (-90..-45) gets 1, ring 1 (-45..-15) gets 0.5, and a ring above -15 gets 0.
        marks.ringAlphas[ring] = (juce::jlimit (low, high, level) - low) / (high - low);
    }

    return marks;
}

bool CentreSquare::LevelMarks::operator== (const LevelMarks& other) const
{
    // The comparison is exact: the same level and width give the same marks, which refreshLevel
    // relies on to skip repaints.
    return dotDiameter == other.dotDiameter && ringDiameters == other.ringDiameters && ringAlphas == other.ringAlphas;
}

CentreSquare::CentreSquare (juce::RangedAudioParameter& xParameter,
                            juce::RangedAudioParameter& yParameter,
                            const std::atomic<float>& inputLevelDecibels,
                            const VH::ThemeList& themesToDrawWith)
    : inputLevel (inputLevelDecibels),
      themes (themesToDrawWith),
      xAttachment (xParameter,
                   [this] (float value)
                   {
                       // A value of 0 puts the handle at the pad's left edge, and 1 at its right.
                       moveHandle (handlePosition.withX (
                           layout.padArea.getX() + value * (layout.padArea.getRight() - layout.padArea.getX())));
                   }),
      yAttachment (
          yParameter,
          [this] (float value)
          {
              // The y axis is inverted, so a value of 1 puts the handle at the pad's top.
              moveHandle (handlePosition.withY (
                  layout.padArea.getY() + (1.0f - value) * (layout.padArea.getBottom() - layout.padArea.getY())));
          })
{
}

CentreSquare::~CentreSquare() {}

void CentreSquare::refreshLevel()
{
    const auto marks = LevelMarks::forLevel (inputLevel.load(), layout.frameArea.getWidth());

    if (marks == shownMarks)
        return;

    // Counted as shown from now on: while the repaint is pending, or if it never comes because the pad is covered,
    // the same level asks for nothing more.
    shownMarks = marks;
    repaint();
}

void CentreSquare::paint (juce::Graphics& g)
{
    const auto& theme = themes.getCurrentTheme().colours;
    const auto& pad = layout.padArea;

    g.saveState();
    // Clipping to the pad keeps large rings and the cross inside the frame. restoreState lifts the
    // clip before the frame itself is drawn.
    g.reduceClipRegion (pad.toNearestInt());

    // The cross stops a seventh of the frame short of each edge, leaving room for the edge labels.
    const auto inset = layout.frameArea.getHeight() / 7.0f;
    const auto centre = pad.getCentre();
    juce::Path cross;
    cross.addLineSegment ({ centre.x, pad.getY() + inset, centre.x, pad.getBottom() - inset }, 1.0f);
    cross.addLineSegment ({ pad.getX() + inset, centre.y, pad.getRight() - inset, centre.y }, 1.0f);
    g.setColour (theme.dimmed);
    g.strokePath (cross, crossStroke);

    g.setFont (edgeLabelFont);
    g.drawText ("L", layout.leftLabelArea, juce::Justification::centred, true);
    g.drawText ("R", layout.rightLabelArea, juce::Justification::centred, true);
    g.drawText ("F", layout.topLabelArea, juce::Justification::centred, true);
    g.drawText ("B", layout.bottomLabelArea, juce::Justification::centred, true);

    // The level may have moved since the refresh that asked for this paint; the next refresh compares with this.
    const auto marks = LevelMarks::forLevel (inputLevel.load(), layout.frameArea.getWidth());
    shownMarks = marks;
    const auto circle = [this] (float diameter)
    { return juce::Rectangle<float> (diameter, diameter).withCentre (handlePosition); };

    g.setColour (theme.accent);
    g.fillEllipse (circle (marks.dotDiameter));

    const auto ringThickness = layout.frameArea.getWidth() / 85.0f;

    for (size_t ring = 0; ring < marks.ringDiameters.size(); ++ring)
    {
        g.setColour (theme.accent.withAlpha (marks.ringAlphas[ring]));
        g.drawEllipse (circle (marks.ringDiameters[ring]), ringThickness);
    }

    g.restoreState();

    g.setColour (theme.text);
    g.drawRoundedRectangle (layout.frameArea, layout.frameCornerSize, layout.frameThickness);
}

void CentreSquare::resized()
{
    layout = Layout::forSize (static_cast<float> (getWidth()), static_cast<float> (getHeight()));
    crossStroke.setStrokeThickness (layout.crossThickness);
    edgeLabelFont = Fonts::daysOne (layout.edgeLabelFontHeight);

    // The pad has just changed size, so both values are resent to put the handle at its new pixel
    // position.
    xAttachment.sendInitialUpdate();
    yAttachment.sendInitialUpdate();
}

void CentreSquare::mouseDown (const juce::MouseEvent& event)
{
    const auto position = event.getPosition().toFloat();

    // A press outside the pad starts no gesture. dragging stays false, so the drag and release
    // that follow are ignored.
    if (! layout.padArea.contains (position))
        return;

    xAttachment.beginGesture();
    yAttachment.beginGesture();
    dragging = true;
    dragHandleTo (position);
}

void CentreSquare::mouseDrag (const juce::MouseEvent& event)
{
    if (dragging)
        dragHandleTo (event.getPosition().toFloat());
}

void CentreSquare::mouseUp (const juce::MouseEvent&)
{
    if (! dragging)
        return;

    dragging = false;
    xAttachment.endGesture();
    yAttachment.endGesture();
}

void CentreSquare::mouseDoubleClick (const juce::MouseEvent& event)
{
    // No repaint here: the attachments move the handle, which repaints.
    if (layout.frameArea.contains (event.getPosition().toFloat()))
    {
        // This works anywhere in the frame, including its rim outside the pad, and sets both
        // parameters to the centre.
        xAttachment.setValueAsPartOfGesture (0.5f);
        yAttachment.setValueAsPartOfGesture (0.5f);
    }
}

void CentreSquare::moveHandle (juce::Point<float> position)
{
    // Skips the repaint when an attachment reports back the position that dragHandleTo has already
    // set.
    if (position == handlePosition)
        return;

    handlePosition = position;
    repaint();
}

void CentreSquare::dragHandleTo (juce::Point<float> position)
{
    const auto& pad = layout.padArea;
    moveHandle ({ juce::jlimit (pad.getX(), pad.getRight(), position.x),
                  juce::jlimit (pad.getY(), pad.getBottom(), position.y) });

    // The clamped handle is turned back into values rather than the raw mouse point, so both
    // values stay within 0..1. y is inverted as in the attachment.
    xAttachment.setValueAsPartOfGesture ((handlePosition.x - pad.getX()) / pad.getWidth());
    yAttachment.setValueAsPartOfGesture (1.0f - (handlePosition.y - pad.getY()) / pad.getHeight());
}
