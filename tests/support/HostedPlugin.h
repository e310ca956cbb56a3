#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Loads a Brevane.vst3 (the built one unless told otherwise) through JUCE's VST3 hosting, as a host does. */
struct HostedPlugin
{
    static juce::PluginDescription describe (const juce::String& bundle = BREVANE_VST3_BUNDLE)
    {
        juce::VST3PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, bundle);
        return found.isEmpty() ? juce::PluginDescription {} : *found.getFirst();
    }

    static std::unique_ptr<juce::AudioPluginInstance>
        load (double sampleRate = 48000.0, int blockSize = 512, const juce::String& bundle = BREVANE_VST3_BUNDLE)
    {
        juce::VST3PluginFormat format;
        juce::String error;
        return format.createInstanceFromDescription (describe (bundle), sampleRate, blockSize, error);
    }
};
