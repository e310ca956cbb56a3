#pragma once

namespace VH
{
/** The one place the wanted cutoff of any filter is held inside [20 Hz, sampleRate / 2.01]. */
inline float limitCutoff (float frequency, float sampleRate) noexcept
{
    return frequency < 20.0f ? 20.0f : std::min (frequency, sampleRate / 2.01f);
}

/** One-pole topology-preserving filter for a stereo frame, with a memory per channel. */
class BasicFilters
{
public:
    enum FilterType
    {
        softLowPass = 0,
        highPass = 2,
        allPass = 4
    };

    /** Clears both memories; set a cutoff before use. */
    void reset (double newSampleRate, FilterType newType);

    /** Takes an already limited cutoff in Hz. */
    void setCutoff (float frequency);

    /** Filters the frame's two channels (the first two lanes). */
    Float4 process (Float4 frame) noexcept
    {
        const auto v = (frame - state) * gains;
        const auto lowPass = state + v;
        state = lowPass + v;
        const auto highPassed = frame - lowPass;

        auto output = highPassed;

        if (type == softLowPass)
            output = lowPass + gains * highPassed; // keeps G times the high band: darker, not cut
        else if (type == allPass)
            output = lowPass - highPassed;

        return output.pairHasDenormal() ? flushDenormals (output) : output;
    }

    float getGain() const noexcept { return gains.first(); }
    float getMaxFrequency() const noexcept { return maxFrequency; }

private:
    Float4 state = Float4::splat (0.0f);
    Float4 gains = Float4::splat (0.0f);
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
