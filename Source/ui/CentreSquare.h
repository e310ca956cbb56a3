#pragma once

#include <JuceHeader.h>

/** The square pad that places the source with "x" and "y" and shows the input level around its handle. */
class CentreSquare : public juce::Component
{
public:
    /** Where the frame, the active square and the edge letters go for one component size. */
    struct Layout
    {
        static Layout forSize (float width, float height);

        juce::Rectangle<float> frameArea;
        juce::Rectangle<float> padArea;
        juce::Rectangle<int> leftLabelArea, rightLabelArea, topLabelArea, bottomLabelArea;
        float frameThickness = 0.0f;
        float frameCornerSize = 0.0f;
        float crossThickness = 0.0f;
        float edgeLabelFontHeight = 0.0f;
    };

    /** Sizes of the handle's dot and of the three rings around it for one input level. */
    struct LevelMarks
    {
        static LevelMarks forLevel (float levelDecibels, float frameWidth);

        bool operator== (const LevelMarks& other) const;

        float dotDiameter = 0.0f;
        std::array<float, 3> ringDiameters {};
        std::array<float, 3> ringAlphas {};
    };

    /** `inputLevel` is in dB, written by the audio thread and read at every paint and every refresh. */
    CentreSquare (juce::RangedAudioParameter& x,
                  juce::RangedAudioParameter& y,
                  const std::atomic<float>& inputLevel,
                  const VH::ThemeList& themes);
    ~CentreSquare() override;

    /** Repaints if the input level has moved the dot or the rings since they were last drawn; the editor calls it
        at its refresh rate. */
    void refreshLevel();

    void paint (juce::Graphics& g) override;
    void resized() override;

    void mouseDown (const juce::MouseEvent& event) override;
    void mouseDrag (const juce::MouseEvent& event) override;
    void mouseUp (const juce::MouseEvent& event) override;
    void mouseDoubleClick (const juce::MouseEvent& event) override;

private:
    void moveHandle (juce::Point<float> position);
    void dragHandleTo (juce::Point<float> position);

    const std::atomic<float>& inputLevel;
    const VH::ThemeList& themes;
    juce::Point<float> handlePosition;
    VH::HeldValueAttachment xAttachment;
    VH::HeldValueAttachment yAttachment;
    bool dragging = false;
    juce::Font edgeLabelFont = VH::Compat::makeDefaultFont();
    Layout layout;
    LevelMarks shownMarks;
    juce::PathStrokeType crossStroke { 1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CentreSquare)
};
