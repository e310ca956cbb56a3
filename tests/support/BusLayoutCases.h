/*
 * Lists host channel layouts, each with one input bus and one output bus, and whether the plug-in
 * must accept it. layout() turns a case into a BusesLayout for a layout request, and describe()
 * names the case.
 */
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The channel layouts a host may offer, and whether the plug-in must accept each. */
struct BusLayoutCase
{
    juce::AudioChannelSet input;
    juce::AudioChannelSet output;
    /* In the list below, only stereo to stereo and mono to mono are true. Mismatched widths, 5.1
       and disabled buses are all expected to be refused. */
    bool accepted;

    juce::AudioProcessor::BusesLayout layout() const
    {
        juce::AudioProcessor::BusesLayout result;
        result.inputBuses.add (input);
        result.outputBuses.add (output);
        return result;
    }

    std::string describe() const { return (input.getDescription() + " -> " + output.getDescription()).toStdString(); }
};

inline std::vector<BusLayoutCase> busLayoutCases()
{
    using Set = juce::AudioChannelSet;
    return {
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::mono(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::create5point1(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::disabled(), Set::disabled(), false },
    };
}
