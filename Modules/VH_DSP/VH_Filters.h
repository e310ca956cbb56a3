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
        softLowPass,
        highPass
    };

    /** Clears both memories; set a cutoff before use. */
    void reset (double newSampleRate, FilterType newType);

    /** Takes an already limited cutoff in Hz. */
    void setCutoff (float frequency);

    /** Clears both memories; the cutoff stays. */
    void clear() noexcept { state = Float4::splat (0.0f); }

    /** Whether both memories are smaller than limit in magnitude. */
    bool isQuieterThan (float limit) const noexcept { return state.pairIsBelow (limit); }

    /** Filters the frame's two channels (the first two lanes). */
    template <DenormalFlush flush = DenormalFlush::explicitly>
    Float4 process (Float4 frame) noexcept
    {
        const auto v = (frame - state) * gains;
        const auto lowPass = state + v;
        state = lowPass + v;
        const auto highPassed = frame - lowPass;

        // The soft low-pass keeps G times the high band: darker, not cut.
        auto output = type == softLowPass ? lowPass + gains * highPassed : highPassed;

        if constexpr (flush == DenormalFlush::explicitly)
            if (output.pairHasDenormal())
                return flushDenormals (output);

        return output;
    }

    float getGain() const noexcept { return gains.first(); }

private:
    Float4 state = Float4::splat (0.0f);
    Float4 gains = Float4::splat (0.0f);
    FilterType type = softLowPass;
    float sampleRate = 44100.0f;
    float maxFrequency = 20000.0f;
};

/** Peaking filter for a stereo frame, used as the output dip. */
class PEQFilter
{
public:
    /** Designs the bell for the centre frequency, a quality of 1 giving the plain K/V form, and a cut in dB, and
        clears the memory. */
    void reset (float sampleRate, float frequency, float quality, float cutDecibels);

    /** Clears the memory; the design stays. */
    void clear() noexcept { x1 = x2 = y1 = y2 = Float4::splat (0.0f); }

    /** Whether every sample in the memory is smaller than limit in magnitude. */
    bool isQuieterThan (float limit) const noexcept
    {
        return x1.pairIsBelow (limit) && x2.pairIsBelow (limit) && y1.pairIsBelow (limit) && y2.pairIsBelow (limit);
    }

    template <DenormalFlush flush = DenormalFlush::explicitly>
    Float4 process (Float4 frame) noexcept
    {
        auto output = b0 * frame + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;

        if constexpr (flush == DenormalFlush::explicitly)
            if (output.pairHasDenormal())
                output = flushDenormals (output);

        x2 = x1;
        x1 = frame;
        y2 = y1;
        y1 = output;
        return output;
    }

    float getB0() const noexcept { return b0.first(); }
    float getB1() const noexcept { return b1.first(); }
    float getB2() const noexcept { return b2.first(); }
    float getA1() const noexcept { return a1.first(); }
    float getA2() const noexcept { return a2.first(); }

private:
    Float4 x1 = Float4::splat (0.0f), x2 = Float4::splat (0.0f), y1 = Float4::splat (0.0f), y2 = Float4::splat (0.0f);
    Float4 b0 = Float4::splat (0.0f), b1 = Float4::splat (0.0f), b2 = Float4::splat (0.0f);
    Float4 a1 = Float4::splat (0.0f), a2 = Float4::splat (0.0f);
};

/** First-order high shelf of -20 dB for a stereo frame: the far ear's head shadow. */
class ShadowShelf
{
public:
    /** Recomputes the coefficients and keeps the memory. */
    void design (float sampleRate);

    /** Clears the memory; the design stays. */
    void clear() noexcept { lastInput = lastHighPass = Float4::splat (0.0f); }

    /** Whether both samples in the memory are smaller than limit in magnitude. */
    bool isQuieterThan (float limit) const noexcept
    {
        return lastInput.pairIsBelow (limit) && lastHighPass.pairIsBelow (limit);
    }

    template <DenormalFlush flush = DenormalFlush::explicitly>
    Float4 process (Float4 frame) noexcept
    {
        auto highPassed = c0 * frame + c1 * lastInput - c2 * lastHighPass;

        if constexpr (flush == DenormalFlush::explicitly)
            if (highPassed.pairHasDenormal())
                highPassed = flushDenormals (highPassed);

        lastInput = frame;
        lastHighPass = highPassed;
        return c4 * frame + c3 * highPassed;
    }

private:
    float frequency = 20000.0f;
    Float4 c0 = Float4::splat (0.0f), c1 = Float4::splat (0.0f), c2 = Float4::splat (0.0f);
    Float4 c3 = Float4::splat (0.0f), c4 = Float4::splat (0.0f);
    Float4 lastInput = Float4::splat (0.0f), lastHighPass = Float4::splat (0.0f);
};
} // namespace VH
