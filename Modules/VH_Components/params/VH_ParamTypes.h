#pragma once

namespace VH
{
/** A JUCE parameter that tells the host it is a meta parameter. */
template <typename ParameterType>
class MetaParameter : public ParameterType
{
public:
    using ParameterType::ParameterType;

    bool isMetaParameter() const override { return true; }
};

/** A logarithmic range: equal steps of the normalised value are equal frequency ratios. */
juce::NormalisableRange<float> LogNormRange (float start, float end);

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
    class Precentage : public MetaParameter<juce::AudioParameterFloat>
    {
    public:
        using MetaParameter<juce::AudioParameterFloat>::MetaParameter;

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
