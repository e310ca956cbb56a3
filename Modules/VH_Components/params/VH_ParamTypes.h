#pragma once

namespace VH
{
/** What every Varnhold parameter offers whatever JUCE class it is built on. */
class ValueGuard
{
public:
    virtual ~ValueGuard() = default;

    /** If a value was refused on another thread since the last call, tells the listeners the value held, so the
        host and the editor, which were just told the refused one, show the real value again. The audio thread
        calls it once per block. */
    virtual void restateIfRefused() = 0;
};

/** A JUCE parameter that tells the host it is a meta parameter and never holds a value that is not a finite
    number: a NaN or an infinity, from a host's automation, a controller script or anywhere else, leaves the last
    value in place.

    JUCE's parameter classes store whatever their private setter is given, clamping infinities to the ends of the
    range, so a refused value cannot be told apart there. This class therefore keeps the value itself, in the form
    JUCE keeps it (the snapped plain value) and with the same conversions; the base's own copy is never written. */
template <typename ParameterType>
class MetaParameter : public ParameterType, public ValueGuard, private juce::AsyncUpdater
{
public:
    template <typename... Args>
    explicit MetaParameter (Args&&... args)
        : ParameterType (std::forward<Args> (args)...), plainValue (static_cast<float> (ParameterType::get()))
    {
    }

    ~MetaParameter() override { cancelPendingUpdate(); }

    bool isMetaParameter() const override { return true; }

    float getValue() const override { return this->convertTo0to1 (plainValue.load()); }

    void setValue (float newValue) override
    {
        if (std::isfinite (newValue))
        {
            plainValue.store (this->convertFrom0to1 (newValue));
            return;
        }

        // Whoever sent the value tells the listeners about it next; they hear the value held afterwards, from the
        // message thread at once, or from the audio thread at its next block.
        if (juce::MessageManager::existsAndIsCurrentThread())
            triggerAsyncUpdate();
        else
            refusedElsewhere.store (true);
    }

    void restateIfRefused() override
    {
        if (refusedElsewhere.load (std::memory_order_relaxed) && refusedElsewhere.exchange (false))
            this->sendValueChangedMessageToListeners (getValue());
    }

    /** The base's value is never written: read the value through getValue. */
    void get() const = delete;

protected:
    /** What a text shows for a normalised value: itself held within 0 to 1, since a host may send any number, or
        the current value when it is not a finite number. */
    float shownValue (float normalisedValue) const noexcept
    {
        return std::isfinite (normalisedValue) ? juce::jlimit (0.0f, 1.0f, normalisedValue) : getValue();
    }

private:
    void handleAsyncUpdate() override { this->sendValueChangedMessageToListeners (getValue()); }

    std::atomic<float> plainValue;
    std::atomic<bool> refusedElsewhere { false };
};

namespace ParamTypes
{
    /** 20 Hz to 20 kHz on a logarithmic scale. */
    extern const juce::NormalisableRange<float> fullFrequencyRange;

    /** A float parameter whose text is its value with a fixed number of decimals and a unit. */
    class GenericRange : public MetaParameter<juce::AudioParameterFloat>
    {
    public:
        struct Options
        {
            int decimalPlaces = 0;
            bool showSuffix = false;
            bool showPlusSign = false;
            juce::String suffix;
            juce::String minText;
            juce::String maxText;
        };

        GenericRange (const juce::ParameterID& parameterID,
                      const juce::String& parameterName,
                      juce::NormalisableRange<float> valueRange,
                      float defaultPlainValue,
                      Options textOptions,
                      const juce::AudioParameterFloatAttributes& attributes = {});

        juce::String getText (float normalisedValue, int maximumLength) const override;
        float getValueForText (const juce::String& text) const override;

        juce::String formatValueToString (float displayValue, float normalisedValue) const;

    protected:
        /** The minText / maxText match of typed text: 0, 1, or nothing when neither matches. */
        std::optional<float> matchEndTexts (const juce::String& text) const;

        Options options;
    };

    /** A float parameter shown on a linear display scale, e.g. -100 % to +100 % or -24 dB to +24 dB. */
    class LinearRange : public GenericRange
    {
    public:
        LinearRange (const juce::ParameterID& parameterID,
                     const juce::String& parameterName,
                     juce::NormalisableRange<float> valueRange,
                     float defaultPlainValue,
                     Options textOptions,
                     float displayMinimum,
                     float displayMaximum,
                     const juce::AudioParameterFloatAttributes& attributes = {});

        juce::String getText (float normalisedValue, int maximumLength) const override;
        float getValueForText (const juce::String& text) const override;

    private:
        float displayMin;
        float displayMax;
    };

    /** A 0-to-1 amount shown as a whole percentage. */
    class Percentage : public MetaParameter<juce::AudioParameterFloat>
    {
    public:
        using MetaParameter<juce::AudioParameterFloat>::MetaParameter;

        juce::String getText (float normalisedValue, int maximumLength) const override;
        float getValueForText (const juce::String& text) const override;
    };

    /** An on/off parameter, shown as "On" or "Off". */
    class Switch : public MetaParameter<juce::AudioParameterBool>
    {
    public:
        using MetaParameter<juce::AudioParameterBool>::MetaParameter;

        juce::String getText (float normalisedValue, int maximumLength) const override;
        float getValueForText (const juce::String& text) const override;
    };

    /** An integer parameter whose values are named choices. */
    class OptionInt : public MetaParameter<juce::AudioParameterInt>
    {
    public:
        OptionInt (const juce::ParameterID& parameterID,
                   const juce::String& parameterName,
                   int minValue,
                   int maxValue,
                   int defaultIndex,
                   juce::StringArray choiceNames,
                   const juce::AudioParameterIntAttributes& attributes = {});

        juce::String getText (float normalisedValue, int maximumLength) const override;
        float getValueForText (const juce::String& text) const override;

    private:
        juce::StringArray choices;
    };
} // namespace ParamTypes
} // namespace VH
