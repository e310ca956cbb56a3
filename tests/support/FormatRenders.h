#pragma once

#include "support/Lv2Host.h"
#include "support/Signals.h"

#include <cstring>
#include <utility>
#include <vector>

/** What the LV2 bundle renders to be set against the VST3 bit for bit: in this machine's tree against the VST3 it
    loads, which leaves its renders in a folder, and in a build for another processor against those renders. */
namespace FormatRenders
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

struct Case
{
    const char* name;
    const char* file;                                    // the VST3's render, in the renders folder
    std::vector<std::pair<const char*, float>> settings; // plain values by parameter ID
};

inline const Case cases[] = {
    { "defaults", "defaults.f32", {} },
    { "off-centre Room in dream",
      "room-dream.f32",
      { { "reverbMode", 2.0f },
        { "dream", 1.0f },
        { "x", 0.25f },
        { "y", 0.75f },
        { "size", 0.75f },
        { "damp", 0.5f },
        { "output", 0.5f },
        { "mix", 0.75f } } },
    { "Stadium, clean and high on the pad",
      "stadium-clean.f32",
      { { "reverbMode", 1.0f }, { "clean", 0.5f }, { "y", 1.0f } } },
};

/** An impulse, a second of silence, then a quarter second of noise and the tail after it. */
inline juce::AudioBuffer<float> input()
{
    const auto second = static_cast<int> (sampleRate);
    auto signal = Signals::silence (2, 3 * second);
    const auto burst = Signals::noise (2, second / 4, 7);
    for (int channel = 0; channel < 2; ++channel)
    {
        signal.setSample (channel, 0, 1.0f);
        signal.copyFrom (channel, second, burst, channel, 0, burst.getNumSamples());
    }
    return signal;
}

/** The input through the LV2 set to one case; empty when the bundle does not load. */
inline juce::AudioBuffer<float> throughLv2 (const juce::File& bundle, const juce::String& uri, const Case& c)
{
    Lv2Host lv2 (bundle, uri, sampleRate, blockSize);
    if (! lv2.isLoaded())
        return {};

    for (const auto& [id, value] : c.settings)
        lv2.setParameter (uri + ":" + id, value);

    auto audio = input();
    lv2.process (audio);
    return audio;
}

/** A render is kept as the raw floats of each channel in turn, in this machine's byte order. */
inline bool save (const juce::AudioBuffer<float>& audio, const juce::File& file)
{
    juce::MemoryBlock bytes;
    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
        bytes.append (audio.getReadPointer (channel), sizeof (float) * static_cast<size_t> (audio.getNumSamples()));
    return file.getParentDirectory().createDirectory() && file.replaceWithData (bytes.getData(), bytes.getSize());
}

/** A stereo render of the input's length as save wrote it; empty when there is none of that size. */
inline juce::AudioBuffer<float> load (const juce::File& file)
{
    juce::MemoryBlock bytes;
    const auto samples = input().getNumSamples();
    if (! file.loadFileAsData (bytes) || bytes.getSize() != 2 * sizeof (float) * static_cast<size_t> (samples))
        return {};

    juce::AudioBuffer<float> audio (2, samples);
    for (int channel = 0; channel < 2; ++channel)
        std::memcpy (audio.getWritePointer (channel), static_cast<const float*> (bytes.getData()) + channel * samples,
                     sizeof (float) * static_cast<size_t> (samples));
    return audio;
}

/** Samples, in either channel, whose bits differ between two stereo renders of the same length. */
inline long differentSamples (const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    long different = 0;
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < a.getNumSamples(); ++i)
            different +=
                std::memcmp (a.getReadPointer (channel, i), b.getReadPointer (channel, i), sizeof (float)) != 0;
    return different;
}
} // namespace FormatRenders
