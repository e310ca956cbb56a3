#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <map>
#include <memory>

/** A small LV2 host on lilv, the reference host library: loads one bundle, offers what JUCE's LV2 plug-ins need
    (URID map and unmap, options with the block lengths, bounded block length), connects every port and renders
    stereo audio in fixed blocks. Parameters are set with patch:Set messages, as hosts do. */
class Lv2Host
{
public:
    Lv2Host (const juce::File& bundle, const juce::String& pluginUri, double sampleRate, int blockSize);
    ~Lv2Host();

    /** False when lilv did not find the plug-in in the bundle or it refused to instantiate. */
    bool isLoaded() const;

    /** The URIs of the parameters the plug-in declares writable, as lilv reads them from the bundle. */
    juce::StringArray writableParameters() const;

    /** What the bundle says about one parameter. */
    struct Parameter
    {
        juce::String label;
        float minimum = 0.0f, maximum = 0.0f, defaultValue = 0.0f;
    };

    Parameter describeParameter (const juce::String& parameterUri) const;

    /** Queues a patch:Set of one parameter (by its URI) with a plain value, delivered with the next block. */
    void setParameter (const juce::String& parameterUri, float value);

    /** Runs the buffer through the plug-in, block by block. */
    void process (juce::AudioBuffer<float>& buffer);

    /** The URIs of the presets lilv finds for the plug-in, by their labels. */
    std::map<juce::String, juce::String> presets() const;

    /** Hands a preset's state to the plug-in's state interface, as hosts do; false when lilv cannot read it. */
    bool restorePreset (const juce::String& presetUri);

    /** The parameter values the plug-in reported with patch:Set on its output since the last call, the latest of
        each, by parameter URI. */
    std::map<juce::String, float> takeReportedParameters();

private:
    struct State;
    std::unique_ptr<State> state;
};
