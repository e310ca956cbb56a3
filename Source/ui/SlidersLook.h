#pragma once

#include <JuceHeader.h>

/** A knob: a ring, a pointer and a label underneath, in the current theme's text colour. */
class SlidersLook : public juce::LookAndFeel_V4
{
public:
    explicit SlidersLook (const VH::ThemeList& themes);
    ~SlidersLook() override;

    void drawRotarySlider (juce::Graphics& g,
                           int x,
                           int y,
                           int width,
                           int height,
                           float sliderPosProportional,
                           float rotaryStartAngle,
                           float rotaryEndAngle,
                           juce::Slider& slider) override;

    /** Writes the label to draw; called on every draw. The default leaves the label empty. */
    std::function<void (juce::String&)> labelFunction = [] (juce::String& label) { label.clear(); };

private:
    const VH::ThemeList& themes;
};
