/*
 * Draws a rotary slider as a ring with a pointer from its centre and a text label below it, all in
 * the current theme's text colour. The sizes come from the smaller side of the slider's bounds;
 * the x and y passed in are ignored, so drawing starts at the component's origin.
 */
#include "SlidersLook.h"

#include "Fonts.h"

SlidersLook::SlidersLook (const VH::ThemeList& themesToDrawWith) : themes (themesToDrawWith) {}

SlidersLook::~SlidersLook() {}

void SlidersLook::drawRotarySlider (juce::Graphics& g,
                                    int,
                                    int,
                                    int width,
                                    int height,
                                    float sliderPosProportional,
                                    float rotaryStartAngle,
                                    float rotaryEndAngle,
                                    juce::Slider&)
{
    const auto w = static_cast<float> (width);
    const auto h = static_cast<float> (height);
    // Example: a 96 by 120 slider gets a 50-pixel ring, radius 25, with a line about 7 thick.
    const auto diameter = juce::jmin (w, h) / 1.92f;
    const auto radius = diameter * 0.5f;

    // The knob sits above the middle, leaving room for the label.
    const auto centreX = w * 0.5f;
    const auto centreY = h * 0.5f / 1.15f;
    // The position from 0 to 1 maps linearly onto the start-to-end arc.
    const auto angle = rotaryStartAngle + sliderPosProportional * (rotaryEndAngle - rotaryStartAngle);
    const auto thickness = diameter / 7.0f;

    g.setColour (themes.getCurrentTheme().colours.text);
    g.drawEllipse (centreX - radius, centreY - radius, diameter, diameter, thickness);

    juce::Path pointer;
    pointer.startNewSubPath (centreX, centreY);
    pointer.lineTo (centreX, centreY - radius);
    // The pointer is drawn straight up and then rotated about the centre by the angle.
    g.strokePath (pointer,
                  juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded),
                  juce::AffineTransform::rotation (angle, centreX, centreY));

    juce::String label;
    labelFunction (label);
    g.setFont (Fonts::daysOne (diameter / 1.8f));
    // The y is a baseline: in the example it falls at about 108, 56 below the centre, with a font
    // of about 28.
    g.drawSingleLineText (label, static_cast<int> (centreX), static_cast<int> (centreY + 2.25f * radius),
                          juce::Justification::horizontallyCentred);
}
