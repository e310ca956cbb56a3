#pragma once

#include <JuceHeader.h>

/** Loads the built Brevane.vst3 through JUCE's VST3 hosting, as a host does. */
struct HostedPlugin
{
    static juce::PluginDescription describe()
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, BREVANE_VST3_BUNDLE);
        return found.isEmpty() ? juce::PluginDescription {} : *found.getFirst();
    }

    static std::unique_ptr<juce::AudioPluginInstance> load (double sampleRate = 48000.0, int blockSize = 512)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        return format.createInstanceFromDescription (describe(), sampleRate, blockSize, error);
    }
};
