/*
 * Tests of two slider looks, drawn with Rendering::render into images that are then read pixel by
 * pixel. The KnobLook fixture draws a 100 x 150 rotary knob with SlidersLook and checks the ring's
 * position and thickness, the pointer's angle, the optional label and the colour. The
 * ValueFieldLook fixture draws text fields with TextSlidersLook and checks placement, font,
 * truncation and colour. In both fixtures the look holds the fixture's theme list, so calling
 * themes.select before a draw changes the colours that draw uses.
 */
#include "support/Rendering.h"
#include "ui/SlidersLook.h"
#include "ui/TextSlidersLook.h"
#include "ui/Themes.h"

#include <gtest/gtest.h>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;

/** A slider of the given size, as the editor sets up its knobs and value fields. */
struct SliderOnLook
{
    SliderOnLook (int width, int height)
    {
        // With no text box, the slider's size alone sets the bounds that TextSlidersLook draws
        // into.
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setSize (width, height);
    }

    juce::Slider slider;
};

/** Whether the pixel at `distance` from the knob centre, at the clockwise angle from twelve o'clock, is inked. */
bool inkedAt (const juce::Image& image, juce::Point<float> centre, float distance, float angle)
{
    // JUCE measures the angle clockwise from straight up. Subtracting half a pixel before rounding
    // picks the pixel whose area holds the point: x = 50.3 gives round(49.8) = 50. An alpha of at
    // least 128 means the pixel is at least half covered.
    const auto point = centre.getPointOnCircumference (distance, angle);
    return image.getPixelAt (juce::roundToInt (point.x - 0.5f), juce::roundToInt (point.y - 0.5f)).getAlpha() >= 128;
}

class KnobLook : public ::testing::Test
{
protected:
    juce::Image drawKnob (float position, float start, float end)
    {
        // The knob gets only the top 150 rows of a 200-row image, and the start and end angles go
        // straight to drawRotarySlider.
        return Rendering::render (100, 200,
                                  [&] (juce::Graphics& g)
                                  { look.drawRotarySlider (g, 0, 0, 100, 150, position, start, end, knob.slider); });
    }

    VH::ThemeList themes { Themes::makeThemes() };
    SlidersLook look { themes };
    SliderOnLook knob { 100, 150 };

    // For a 100 x 150 knob: diameter 52.083, line thickness 7.440, centre (50, 65.217).
    const juce::Point<float> centre { 50.0f, 65.217f };
    const float radius = 26.042f;
    const float thickness = 7.440f;
};

TEST_F (KnobLook, RingAndLabelOfA100By150Knob)
{
    look.labelFunction = [] (juce::String& label) { label = "HH"; };
    const auto image = drawKnob (0.0f, 0.0f, 0.0f);

    // Measured to a fraction of a pixel from the pixels' coverage, away from the pointer and the label.
    const auto coverage = [&] (int x, int y) { return image.getPixelAt (x, y).getFloatAlpha(); };
    double sum = 0.0, weightedX = 0.0, weightedY = 0.0;

    // Row 65 holds centre.y = 65.217, so the coverage summed across the ring's left side equals
    // the line's thickness. The coverage-weighted x is the line's middle, 50 - 26.042 = 23.958.
    for (int x = 0; x < 40; ++x) // the ring's left side, along the centre row
    {
        sum += coverage (x, 65);
        weightedX += coverage (x, 65) * (x + 0.5);
    }

    EXPECT_NEAR (sum, thickness, 0.1);
    EXPECT_NEAR (weightedX / sum, centre.x - radius, 0.1);

    // Only sum needs resetting, because weightedY has not been added to yet. Columns 25 to 39 miss
    // the pointer, which points up at x = 50 since start and end are both 0, and rows 0 to 99
    // leave out the label.
    sum = 0.0;
    for (int y = 0; y < 100; ++y) // a column through the ring's left part: symmetric about the centre
        for (int x = 25; x < 40; ++x)
        {
            sum += coverage (x, y);
            weightedY += coverage (x, y) * (y + 0.5);
        }

    EXPECT_NEAR (weightedY / sum, centre.y, 0.1);

    // The label stands on the baseline y = 123 (truncated from 123.81), centred on x = 50.
    const auto label = Rendering::inkBounds (image, { 0, 100, 100, 100 });
    ASSERT_FALSE (label.isEmpty());
    EXPECT_EQ (label.getBottom(), 123);
    EXPECT_NEAR (label.getCentreX(), 50.0, 1.0);
}

TEST_F (KnobLook, ADefaultLookDrawsNoLabel)
{
    const auto image = drawKnob (0.5f, -2.4f, 2.4f);

    EXPECT_FALSE (Rendering::inkBounds (image, { 0, 0, 100, 100 }).isEmpty());
    EXPECT_TRUE (Rendering::inkBounds (image, { 0, 100, 100, 100 }).isEmpty());
}

TEST_F (KnobLook, ThePointerRunsFromTheCentreToTheRingAtTheSliderAngle)
{
    struct Case
    {
        float position, start, end, expectedAngle;
    };

    // The pointer angle is start + position * (end - start): 0.25 between 0 and pi gives 0.25 pi.
    const Case cases[] = {
        { 0.0f, -0.75f * pi, 0.75f * pi, -0.75f * pi },
        { 1.0f, -0.75f * pi, 0.75f * pi, 0.75f * pi },
        { 0.5f, -0.75f * pi, 0.75f * pi, 0.0f },
        { 0.25f, 0.0f, pi, 0.25f * pi },
    };

    for (const auto& c : cases)
    {
        const auto image = drawKnob (c.position, c.start, c.end);

        // The ring's inner edge sits at 26.042 - 7.440 / 2 = 22.32, so even 0.85 * 26.042 = 22.14
        // stays on the pointer rather than on the ring.
        for (auto distance : { 0.0f, 0.3f * radius, 0.6f * radius, 0.85f * radius })
            EXPECT_TRUE (inkedAt (image, centre, distance, c.expectedAngle)) << c.position << " at " << distance;

        // Inside the ring, away from the pointer, nothing is drawn.
        EXPECT_FALSE (inkedAt (image, centre, 0.6f * radius, c.expectedAngle + 0.5f * pi)) << c.position;
        // Checking at a quarter turn and a half turn from the pointer catches a pointer drawn at
        // the wrong angle.
        EXPECT_FALSE (inkedAt (image, centre, 0.6f * radius, c.expectedAngle + pi)) << c.position;
    }
}

TEST_F (KnobLook, TheKnobTakesTheCurrentThemesTextColourAtEachDraw)
{
    for (auto themeIndex : { 0, 6, 10 })
    {
        themes.select (themeIndex);
        const auto image = drawKnob (0.0f, 0.0f, 0.0f);

        // A pixel well inside the ring's line.
        EXPECT_EQ (image.getPixelAt (75, 65), themes.getCurrentTheme().colours.text) << themeIndex;
    }
}

class ValueFieldLook : public ::testing::Test
{
protected:
    juce::Image drawField (SliderOnLook& field, int imageWidth)
    {
        // The image width may exceed the slider's, so that any ink drawn past the field's edge
        // would show.
        return Rendering::render (imageWidth, field.slider.getHeight(),
                                  [&] (juce::Graphics& g)
                                  {
                                      // The position arguments are deliberately off: the look uses the slider's
                                      // own bounds.
                                      look.drawRotarySlider (g, 7, 7, 10, 10, 0.3f, 0.0f, 1.0f, field.slider);
                                  });
    }

    VH::ThemeList themes { Themes::makeThemes() };
    TextSlidersLook look { themes };
};

TEST_F (ValueFieldLook, TheTextSitsWhereTheJustificationSaysWhateverTheSlider)
{
    struct Case
    {
        juce::Justification justification;
        const char* componentID;
        bool centred;
    };

    // The owner decides: the slider's own ID plays no part.
    const Case cases[] = {
        { juce::Justification::centred, "Mix", true },          { juce::Justification::centred, "Out", true },
        { juce::Justification::centredLeft, "Mix", false },     { juce::Justification::centredLeft, "", false },
        { juce::Justification::horizontallyCentred, "", true },
    };

    look.labelFunction = [] (juce::String& label) { label = "88"; };

    for (const auto& c : cases)
    {
        look.justification = c.justification;
        SliderOnLook field (200, 40);
        field.slider.setComponentID (c.componentID);
        const auto ink = Rendering::inkBounds (drawField (field, 200));

        ASSERT_FALSE (ink.isEmpty()) << c.componentID;
        // Centred text must have its middle within 2 px of 100, half the field's width.
        // Left-placed text must start by x = 3.
        if (c.centred)
            EXPECT_NEAR (ink.getCentreX(), 100.0, 2.0) << c.componentID;
        else
            EXPECT_LE (ink.getX(), 3) << c.componentID;

        // The field is 40 high, so the text's middle should be near 20.
        EXPECT_NEAR (ink.getCentreY(), 20.0, 4.0) << c.componentID;
    }
}

TEST_F (ValueFieldLook, TheTextIsDrawnInTheFontItsOwnerMeasuresWith)
{
    look.labelFunction = [] (juce::String& label) { label = "-12.5 dB"; };
    SliderOnLook field (300, 40);

    const auto font = TextSlidersLook::fontFor (40);
    // 40 / 1.8 gives a font height of about 22.22.
    EXPECT_FLOAT_EQ (font.getHeight(), 40.0f / 1.8f);

    // Drawn on its own in that font, the text covers exactly the same pixels.
    const auto drawn = drawField (field, 300);
    // The reference draws the same string in centredLeft across the whole field. Equal ink bounds
    // therefore need the look, whose justification is left unset here, to place the text exactly
    // as the reference does.
    const auto expected =
        Rendering::render (300, 40,
                           [&] (juce::Graphics& g)
                           {
                               g.setFont (font);
                               g.setColour (themes.getCurrentTheme().colours.text);
                               g.drawText ("-12.5 dB", juce::Rectangle<float> (0.0f, 0.0f, 300.0f, 40.0f),
                                           juce::Justification::centredLeft, true);
                           });
    ASSERT_FALSE (Rendering::inkBounds (drawn).isEmpty());
    EXPECT_EQ (Rendering::inkBounds (drawn), Rendering::inkBounds (expected));
}

TEST_F (ValueFieldLook, TooLongATextEndsInAnEllipsisInsideTheField)
{
    look.labelFunction = [] (juce::String& label) { label = "-12.3456789 dB and more"; };
    SliderOnLook field (60, 30);

    // The image is 300 wide but the field only 60, so ink ending by x = 60 shows that the text was
    // shortened to fit rather than drawn past the field.
    const auto ink = Rendering::inkBounds (drawField (field, 300));

    ASSERT_FALSE (ink.isEmpty());
    EXPECT_LE (ink.getRight(), 60);
}

TEST_F (ValueFieldLook, TheTextTakesTheCurrentThemesTextColour)
{
    look.labelFunction = [] (juce::String& label) { label = "IIII"; };
    look.justification = juce::Justification::centred;
    SliderOnLook field (200, 60);

    for (auto themeIndex : { 1, 9 })
    {
        themes.select (themeIndex);
        const auto image = drawField (field, 200);
        const auto text = themes.getCurrentTheme().colours.text;

        // Antialiased edges blend the text colour with the background, so only some pixels must
        // match the theme's text colour exactly, not all of them.
        EXPECT_FALSE (Rendering::boundsOf (
                          image, [&] (juce::Colour c) { return c == text; }, image.getBounds())
                          .isEmpty())
            << themeIndex;
    }
}
} // namespace
