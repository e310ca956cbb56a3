/*
 * Draws a rotary slider as nothing but the text labelFunction writes, in the current theme's text
 * colour and a font sized from the slider's height, ignoring its position and angles.
 */
#include "TextSlidersLook.h"

#include "Fonts.h"

TextSlidersLook::TextSlidersLook (const VH::ThemeList& themesToDrawWith) : themes (themesToDrawWith) {}

TextSlidersLook::~TextSlidersLook() {}

juce::Font TextSlidersLook::fontFor (int sliderHeight)
{
    // Example: a 36-pixel-high slider gets a 20-pixel font.
    return Fonts::daysOne (static_cast<float> (sliderHeight) / 1.8f);
}

void TextSlidersLook::drawRotarySlider (
    juce::Graphics& g, int, int, int, int, float, float, float, juce::Slider& slider)
{
    juce::String text;
    labelFunction (text);

    g.setFont (fontFor (slider.getHeight()));
    g.setColour (themes.getCurrentTheme().colours.text);
    // Text too wide for the bounds ends in an ellipsis.
    g.drawText (text, slider.getLocalBounds().toFloat(), justification, true);
}
