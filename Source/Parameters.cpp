#include "Parameters.h"

#include "engine/BrevaneEngine.h"

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using namespace VH::ParamTypes;

    const juce::NormalisableRange<float> unitRange (0.0f, 1.0f, 0.0000001f);
    const juce::NormalisableRange<float> bipolarRange (-1.0f, 1.0f, 0.0000001f);

    const GenericRange::Options percentOptions { 0, true, true, "%", {}, {} };
    const GenericRange::Options decibelOptions { 1, true, true, " dB", {}, {} };

    const auto id = [] (const char* parameterID) { return juce::ParameterID (parameterID, 0); };
    const BrevaneEngine::Parameters defaults;

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;
    list.push_back (
        std::make_unique<LinearRange> (id (ParamIDs::x), "X", unitRange, defaults.x, percentOptions, -100.0f, 100.0f));
    list.push_back (
        std::make_unique<LinearRange> (id (ParamIDs::y), "Y", unitRange, defaults.y, percentOptions, -100.0f, 100.0f));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::rvrb), "Reverb", unitRange, defaults.rvrb));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::damp), "Dampen", unitRange, defaults.damp));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::clean), "Clean", unitRange, defaults.clean));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::size), "Size", unitRange, defaults.size));
    list.push_back (std::make_unique<OptionInt> (id (ParamIDs::reverbMode), "Reverb Mode", 0, 2,
                                                 static_cast<int> (defaults.reverbMode),
                                                 juce::StringArray { "Hall", "Stadium", "Room" }));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::mix), "Mix", unitRange, defaults.mix));
    list.push_back (std::make_unique<LinearRange> (id (ParamIDs::output), "Output", bipolarRange, defaults.output,
                                                   decibelOptions, -24.0f, 24.0f));
    list.push_back (std::make_unique<Switch> (id (ParamIDs::bypassAll), "Bypass All", defaults.bypassAll != 0.0f));
    list.push_back (std::make_unique<Switch> (id (ParamIDs::dream), "Dream", defaults.dream != 0.0f));

    return { list.begin(), list.end() };
}
