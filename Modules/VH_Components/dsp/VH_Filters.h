#pragma once

namespace VH
{
/** The one place the wanted cutoff of any filter is held inside [20 Hz, sampleRate / 2.01]. */
inline float limitCutoff (float frequency, float sampleRate) noexcept
{
    return frequency < 20.0f ? 20.0f : std::min (frequency, sampleRate / 2.01f);
}

/** One-pole topology-preserving filter with a memory per channel. */
class BasicFilters
{
public:
    enum FilterType
    {
        softLowPass = 0,
        highPass = 2,
        allPass = 4
    };

    /** Clears the memories for the given number of channels; set a cutoff before use. */
    void reset (double newSampleRate, FilterType newType, int channels);

    /** Takes an already limited cutoff in Hz. */
    void setCutoff (float frequency);

    float process (float input, int channel) noexcept
    {
        auto& state = states[static_cast<size_t> (channel)];
        const auto v = (input - state) * gain;
        const auto lowPass = state + v;
        state = lowPass + v;
        const auto highPassed = input - lowPass;

        switch (type)
        {
            case softLowPass:
                // Keeps G times the high band: a gentle darkening rather than a full cut.
                return flushDenormal (lowPass + gain * highPassed);
            case highPass:
                return flushDenormal (highPassed);
            case allPass:
                return flushDenormal (lowPass - highPassed);
        }

        return input;
    }

    float getGain() const noexcept { return gain; }
    float getMaxFrequency() const noexcept { return maxFrequency; }

private:
    std::vector<float> states;
    float gain = 0.0f;
    FilterType type = softLowPass;
    float sampleRate = 44100.0f;
    float maxFrequency = 20000.0f;
};

/** Fixed peaking cut used as the output dip. */
class PEQFilter
{
public:
    /** Designs the bell for the centre frequency, a quality of 1 giving the plain K/V form, and a cut in dB. */
    void reset (float newSampleRate, float frequency, float quality, float cutDecibels);

    float process (float input) noexcept
    {
        const auto output = flushDenormal (b0 * input + b1 * state[0] + b2 * state[1] - a1 * state[2] - a2 * state[3]);
        state[1] = state[0];
        state[0] = input;
        state[3] = state[2];
        state[2] = output;
        return output;
    }

    float b0 = 0.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;

private:
    float sampleRate = 44100.0f;
    std::array<float, 4> state {}; // x1, x2, y1, y2
};

/** First-order high shelf of -20 dB: the far ear's head shadow. */
class ShadowShelf
{
public:
    /** Recomputes the coefficients and keeps the memory. */
    void design (float newSampleRate);

    float process (float input) noexcept
    {
        const auto highPassed = flushDenormal (c0 * input + c1 * lastInput - c2 * lastHighPass);
        lastInput = input;
        lastHighPass = highPassed;
        return c4 * input + c3 * highPassed;
    }

    float c0 = 0.0f, c1 = 0.0f, c2 = 0.0f, c3 = 0.0f, c4 = 0.0f;

private:
    float sampleRate = 44100.0f;
    float lastInput = 0.0f;
    float lastHighPass = 0.0f;
    float frequency = 20000.0f;
};
} // namespace VH
