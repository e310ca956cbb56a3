#pragma once

#include "PluginProcessor.h"

/** A knob: a ring, a pointer and a label underneath, in the current theme's text colour. */
class SlidersLook : public juce::LookAndFeel_V4
{
public:
    explicit SlidersLook (BrevaneAudioProcessor& processor);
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
    BrevaneAudioProcessor& audioProcessor;
    juce::String labelText;
};

/** A value field: the slider shows only a line of text filling its bounds, centred for the "Mix" slider and
    left-aligned otherwise, in the current theme's text colour. */
class TextSlidersLook : public juce::LookAndFeel_V4
{
public:
    explicit TextSlidersLook (BrevaneAudioProcessor& processor);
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

    /** Writes the text to draw; called on every draw. The default leaves the text empty. */
    std::function<void (juce::String&)> labelFunction = [] (juce::String& label) { label.clear(); };

    /** The font the text is drawn in for a slider of this height; owners measure the text with it. */
    static juce::Font& fontFor (int sliderHeight);

    /** The font of the last draw. */
    juce::Font labelFont = VH::Compat::makeDefaultFont();

private:
    BrevaneAudioProcessor& audioProcessor;
    juce::String labelText;
};
