#pragma once

namespace VH
{
/** JUCE's parameter attachment, showing its control always the value the parameter holds. JUCE hands a
    parameter's listeners the value that was sent, not the value kept, so a control attached the plain way would
    take a NaN the parameter refused and draw it until the parameter restates itself. */
class HeldValueAttachment
{
public:
    /** showValue receives the parameter's plain value, on the message thread. */
    HeldValueAttachment (juce::RangedAudioParameter& parameter, std::function<void (float)> showValue);

    void sendInitialUpdate() { attachment.sendInitialUpdate(); }
    void setValueAsCompleteGesture (float plainValue) { attachment.setValueAsCompleteGesture (plainValue); }
    void beginGesture() { attachment.beginGesture(); }
    void setValueAsPartOfGesture (float plainValue) { attachment.setValueAsPartOfGesture (plainValue); }
    void endGesture() { attachment.endGesture(); }

private:
    // A member, not a base: JUCE's attachment starts listening in its constructor, and a subclass would then
    // rewrite the object's virtual table while another thread may already be calling it.
    juce::ParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (HeldValueAttachment)
};

/** A slider that shows and sets a parameter: its range, texts and default are the parameter's, a drag is one
    gesture, and the slider only ever shows the value the parameter holds. */
class SliderAttachment : private juce::Slider::Listener
{
public:
    SliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider);
    ~SliderAttachment() override;

private:
    void show (float value);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override { attachment.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { attachment.endGesture(); }

    juce::Slider& slider;
    HeldValueAttachment attachment;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE (SliderAttachment)
};

/** A toggle button that shows and sets an on/off parameter, showing only the value the parameter holds. */
class ButtonAttachment : private juce::Button::Listener
{
public:
    ButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~ButtonAttachment() override;

private:
    void show (float value);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    HeldValueAttachment attachment;
    bool showing = false;

    JUCE_DECLARE_NON_COPYABLE (ButtonAttachment)
};
} // namespace VH
