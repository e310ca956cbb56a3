#pragma once

namespace VH
{
/** Parameter ramp that reaches any new target in the same time, landing exactly on it. */
class LinearSmoother
{
public:
    /** Jumps to the value; later targets take rampMilliseconds to reach. */
    void start (float rampMilliseconds, float sampleRate, float value) noexcept
    {
        const auto samplesPerMs = sampleRate / 1000.0f;
        rampLength = samplesPerMs * rampMilliseconds;
        current = value;
        target = value;
    }

    /** A new target restarts the ramp from where it is. */
    void setTarget (float newTarget) noexcept
    {
        target = newTarget;
        step = std::abs (newTarget - current) / rampLength;
    }

    float next() noexcept
    {
        if (std::abs (target - current) > step)
            current = target <= current ? current - step : current + step;
        else
            current = target;

        return current;
    }

    /** The same as calling next numSamples times, keeping each result; a settled value is simply copied. */
    void fill (float* values, int numSamples) noexcept
    {
        auto i = 0;

        for (; i < numSamples && current != target; ++i)
            values[i] = next();

        std::fill (values + i, values + numSamples, current);
    }

    /** The same as calling next numSamples times. */
    void skip (int numSamples) noexcept
    {
        for (int i = 0; i < numSamples && current != target; ++i)
            next();
    }

    /** The fewest samples in which the value can rise to `value`, whatever targets come: a ramp under way keeps
        its speed, and a new target takes a whole ramp from wherever it starts. */
    float shortestRise (float value) const noexcept
    {
        const auto distance = value - current;

        if (! (distance > 0.0f))
            return 0.0f;

        return target > current ? std::min (rampLength, distance / step) : rampLength;
    }

    float getCurrent() const noexcept { return current; }
    float getRampLength() const noexcept { return rampLength; }

private:
    float current = 0.0f;
    float target = 0.0f;
    float step = 0.0f;
    float rampLength = 0.0f;
};
} // namespace VH
