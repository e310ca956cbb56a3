#pragma once

namespace VH
{
/** Recursive sine oscillator for delay modulation, pinned to exactly +-1 at its peaks so it cannot grow. */
class Modulator
{
public:
    /** Restarts at phase 0 heading downwards: the first output is -sin (w). */
    void start (float newFrequency, float sampleRate);

    /** Changes the rate without a jump: continues from the present value in the present direction. */
    void retune (float newFrequency, float sampleRate);

    float next() noexcept
    {
        auto y = coefficient * y1 - y2;

        if (y >= 1.0)
        {
            y = 1.0;
            y2 = peakNeighbour;
        }
        else if (y <= -1.0)
        {
            y = -1.0;
            y2 = -peakNeighbour;
        }
        else
        {
            y2 = y1;
        }

        y1 = y;
        rising = y > static_cast<double> (value);
        value = static_cast<float> (y);
        return value;
    }

    float getFrequency() const noexcept { return frequency; }
    float getValue() const noexcept { return value; }
    bool isRising() const noexcept { return rising; }

private:
    bool rising = false;
    float value = 0.0f;
    float frequency = 0.0f;
    double coefficient = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    double peakNeighbour = 0.0;
};
} // namespace VH
