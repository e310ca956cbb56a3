#pragma once

#include <JuceHeader.h>

/** A value field: the slider shows only a line of text filling its bounds, in the current theme's text colour. */
class TextSlidersLook : public juce::LookAndFeel_V4
{
public:
    explicit TextSlidersLook (const VH::ThemeList& themes);
    ~TextSlidersLook() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

    /** The font the text is drawn in for a slider of this height; owners measure the text with it. */
    static juce::Font fontFor (int sliderHeight);

    /** Writes the text to draw; called on every draw. The default leaves the text empty. */
    std::function<void (juce::String&)> labelFunction = [] (juce::String& label) { label.clear(); };

    /** Where the text sits in the field; always vertically centred. */
    juce::Justification justification = juce::Justification::centredLeft;

private:
    const VH::ThemeList& themes;
};
