#pragma once

#include "engine/BrevaneEngine.h"

#include <algorithm>
#include <cmath>
#include <vector>

/** How the user's guide measures the decay times it publishes: the engine's stereo response to a unit impulse at
    48 kHz, through Schroeder's backward integration of its energy. The guide's plot and a test share it. */
namespace DecayMeasurement
{
inline constexpr double sampleRate = 48000.0;
inline constexpr double renderSeconds = 30.0;

/** An energy decay curve: the impulse response's energy still to come at each sample, in dB below the whole. */
struct DecayCurve
{
    std::vector<float> decibels;

    /** When the curve first falls to the given level, in seconds, or a negative number if it never does. */
    double secondsUntil (float level) const
    {
        const auto found = std::find_if (decibels.begin(), decibels.end(), [level] (float d) { return d <= level; });
        return found == decibels.end() ? -1.0 : static_cast<double> (found - decibels.begin()) / sampleRate;
    }

    /** The time a 60 dB fall takes, from the time the curve takes to fall from -15 to -45 dB: below the step that
        the dry signal makes at the start, so it measures the reverb alone. */
    double decayTime() const
    {
        const auto start = secondsUntil (-15.0f), end = secondsUntil (-45.0f);
        return start < 0.0 || end < 0.0 ? -1.0 : 2.0 * (end - start);
    }
};

/** A stereo impulse response, each channel's samples in order. */
struct ImpulseResponse
{
    std::vector<float> left, right;
};

/** The engine's response to a unit impulse on both channels, in 512-frame blocks as a host would run it. */
inline ImpulseResponse renderImpulse (const BrevaneEngine::Parameters& parameters, double seconds)
{
    const auto length = static_cast<int> (seconds * sampleRate);
    ImpulseResponse response { std::vector<float> (static_cast<size_t> (length)),
                               std::vector<float> (static_cast<size_t> (length)) };
    response.left[0] = response.right[0] = 1.0f;

    // As in a host's audio callback.
    const juce::ScopedNoDenormals noDenormals;
    BrevaneEngine engine;
    engine.prepare (sampleRate, parameters);
    constexpr int blockSize = 512;
    for (int start = 0; start < length; start += blockSize)
    {
        engine.startBlock (parameters);
        engine.process (response.left.data() + start, response.right.data() + start,
                        std::min (blockSize, length - start));
    }

    return response;
}

/** The parameters at their defaults but for the mode, "dream" and "size". */
inline BrevaneEngine::Parameters settingsOf (int mode, bool dream, float size)
{
    BrevaneEngine::Parameters parameters;
    parameters.reverbMode = static_cast<float> (mode);
    parameters.dream = dream ? 1.0f : 0.0f;
    parameters.size = size;
    return parameters;
}

/** The decay of a mode at the default settings, or at another size. */
inline DecayCurve measure (int mode, bool dream, float size = BrevaneEngine::Parameters {}.size)
{
    const auto [left, right] = renderImpulse (settingsOf (mode, dream, size), renderSeconds);

    std::vector<double> remaining (left.size() + 1, 0.0);
    for (auto i = left.size(); i-- > 0;)
        remaining[i] =
            remaining[i + 1] + static_cast<double> (left[i]) * left[i] + static_cast<double> (right[i]) * right[i];

    DecayCurve curve;
    curve.decibels.reserve (left.size());
    for (size_t i = 0; i < left.size(); ++i)
        curve.decibels.push_back (static_cast<float> (10.0 * std::log10 (remaining[i] / remaining[0])));
    return curve;
}
} // namespace DecayMeasurement
