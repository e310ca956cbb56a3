/*
 * Builds the host's parameters from the parameter table: makeParameter turns one row into a JUCE
 * parameter of the class its kind names, and createParameterLayout adds them in table order, which
 * is the order hosts index them.
 */
#include "Parameters.h"

namespace
{
std::unique_ptr<juce::RangedAudioParameter> makeParameter (const ParameterSpec& spec)
{
    using namespace VH::ParamTypes;

    const juce::ParameterID id (spec.id, 0);
    const juce::NormalisableRange<float> range (spec.minimum, spec.maximum, 0.0000001f);

    if (spec.kind == ParameterKind::percentage)
        return std::make_unique<Percentage> (id, spec.name, range, spec.defaultValue());

    if (spec.kind == ParameterKind::linear)
    {
        const GenericRange::Options text { spec.display.decimalPlaces, true, true, spec.display.suffix, {}, {} };
        return std::make_unique<LinearRange> (id, spec.name, range, spec.defaultValue(), text, spec.display.minimum,
                                              spec.display.maximum);
    }

    if (spec.kind == ParameterKind::choice)
    {
        const auto count = static_cast<int> (spec.choices.size());
        // The engine's default is truncated to a choice index, and the choices run from 0 to the
        // last name.
        return std::make_unique<OptionInt> (id, spec.name, 0, count - 1, static_cast<int> (spec.defaultValue()),
                                            juce::StringArray (spec.choices.data(), count));
    }

    // Any kind not matched above, which leaves only toggle, becomes a switch that is on when the
    // engine's default is not zero.
    return std::make_unique<Switch> (id, spec.name, spec.defaultValue() != 0.0f);
}
} // namespace

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const auto& spec : parameterTable)
        layout.add (makeParameter (spec));

    return layout;
}
