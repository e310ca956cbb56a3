/*
 * Connects sliders and toggle buttons to audio parameters through a wrapper around JUCE's
 * ParameterAttachment. On each change, the wrapper reads back the value the parameter keeps
 * instead of the value that was sent. Each control attachment shows an incoming value with its
 * showing flag raised, so its own listener does not send that value back as a user edit. User
 * edits reach the parameter as gestures: a whole slider drag is one gesture, and a button click is
 * one complete gesture.
 */
namespace VH
{
HeldValueAttachment::HeldValueAttachment (juce::RangedAudioParameter& parameter, std::function<void (float)> showValue)
    : attachment (
        parameter,
        [&parameter, showValue = std::move (showValue)] (float)
        { showValue (parameter.convertFrom0to1 (parameter.getValue())); },
        nullptr)
{
}

//==============================================================================
namespace
{
    /** The parameter's range for a slider, whatever conversions it uses. A slider may narrow its range, so each
        conversion takes the slider's current ends; each keeps its own copy of the range to set them on, so that
        painting and dragging copy nothing. */
    juce::NormalisableRange<double> sliderRangeFor (const juce::RangedAudioParameter& parameter)
    {
        const auto range = parameter.getNormalisableRange();
        // Sets a copy's ends to the slider's current start and end and returns that copy, so each
        // conversion uses the parameter's own mapping over the narrowed span.
        const auto narrowed = [](juce::NormalisableRange<float> & copy, double start, double end) -> auto&
        {
            copy.start = static_cast<float> (start);
            copy.end = static_cast<float> (end);
            return copy;
        };

        // The three lambdas are the from-0-to-1, to-0-to-1 and snap functions, each converting
        // through float because the parameter's range is float.
        juce::NormalisableRange<double> sliderRange {
            range.start, range.end,
            [copy = range, narrowed] (double start, double end, double proportion) mutable {
                return static_cast<double> (
                    narrowed (copy, start, end).convertFrom0to1 (static_cast<float> (proportion)));
            },
            [copy = range, narrowed] (double start, double end, double value) mutable
            { return static_cast<double> (narrowed (copy, start, end).convertTo0to1 (static_cast<float> (value))); },
            [copy = range, narrowed] (double start, double end, double value) mutable
            { return static_cast<double> (narrowed (copy, start, end).snapToLegalValue (static_cast<float> (value))); }
        };
        sliderRange.interval = range.interval;
        sliderRange.skew = range.skew;
        sliderRange.symmetricSkew = range.symmetricSkew;
        return sliderRange;
    }
} // namespace

SliderAttachment::SliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& attachedSlider)
    : slider (attachedSlider), attachment (parameter, [this] (float value) { show (value); })
{
    // Typed text goes through the parameter's own parser and becomes a plain value; the shown text
    // comes from the parameter's getText.
    slider.valueFromTextFunction = [&parameter] (const juce::String& text)
    { return static_cast<double> (parameter.convertFrom0to1 (parameter.getValueForText (text))); };
    slider.textFromValueFunction = [&parameter] (double value)
    { return parameter.getText (parameter.convertTo0to1 (static_cast<float> (value)), 0); };
    // A double-click returns the slider to the parameter's default, in plain units.
    slider.setDoubleClickReturnValue (true, parameter.convertFrom0to1 (parameter.getDefaultValue()));
    slider.setNormalisableRange (sliderRangeFor (parameter));

    // The slider takes the current value and runs valueChanged before the listener is added, so
    // neither step counts as a user edit.
    attachment.sendInitialUpdate();
    slider.valueChanged();
    slider.addListener (this);
}

SliderAttachment::~SliderAttachment() { slider.removeListener (this); }

void SliderAttachment::show (float value)
{
    // The setter restores the previous flag value on return, including when the notification
    // throws.
    const juce::ScopedValueSetter<bool> showingValue (showing, true);
    // The notification is synchronous, so sliderValueChanged runs inside this scope and sees
    // showing set.
    slider.setValue (value, juce::sendNotificationSync);
}

void SliderAttachment::sliderValueChanged (juce::Slider*)
{
    // Values being shown are not sent back; only user changes reach the parameter, inside the
    // drag's gesture.
    if (! showing)
        attachment.setValueAsPartOfGesture (static_cast<float> (slider.getValue()));
}

//==============================================================================
ButtonAttachment::ButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& attachedButton)
    : button (attachedButton), attachment (parameter, [this] (float value) { show (value); })
{
    attachment.sendInitialUpdate();
    button.addListener (this);
}

ButtonAttachment::~ButtonAttachment() { button.removeListener (this); }

void ButtonAttachment::show (float value)
{
    const juce::ScopedValueSetter<bool> showingValue (showing, true);
    // Half and above shows as on: 0.5 is on, 0.49 is off.
    button.setToggleState (value >= 0.5f, juce::sendNotificationSync);
}

void ButtonAttachment::buttonClicked (juce::Button*)
{
    // Each click is one complete gesture that sends the button's new toggle state as 1 or 0.
    if (! showing)
        attachment.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}
} // namespace VH
