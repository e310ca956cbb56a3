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
    template <size_t>
    friend class ModulatorBank;

    bool rising = false;
    float value = 0.0f;
    float frequency = 0.0f;
    double coefficient = 0.0;
    double y1 = 0.0;
    double y2 = 0.0;
    double peakNeighbour = 0.0;
};

#if VH_SIMD_CAN_USE_AVX
/** Sixteen lanes of the recursion y = c y1 - y2 stepped `steps` times as if none reached a peak, four lanes per
    instruction: the same multiplication and subtraction on each lane as in two-lane registers. */
__attribute__ ((target ("avx"))) inline void stepSixteenLanesWithAvx (
    const double* coefficients, const double* y1, const double* y2, double* endY1, double* endY2, int steps) noexcept
{
    using FourLanes = double __attribute__ ((vector_size (32)));
    FourLanes c[4], a[4], b[4];

    for (size_t q = 0; q < 4; ++q)
    {
        std::memcpy (&c[q], coefficients + 4 * q, sizeof (FourLanes));
        std::memcpy (&a[q], y1 + 4 * q, sizeof (FourLanes));
        std::memcpy (&b[q], y2 + 4 * q, sizeof (FourLanes));
    }

    // Two steps per pass, the registers taking turns as newest and previous.
    auto n = 0;

    for (; n + 1 < steps; n += 2)
    {
        for (size_t q = 0; q < 4; ++q)
            b[q] = c[q] * a[q] - b[q];
        for (size_t q = 0; q < 4; ++q)
            a[q] = c[q] * b[q] - a[q];
    }

    for (size_t q = 0; q < 4; ++q)
    {
        if (n < steps)
        {
            b[q] = c[q] * a[q] - b[q];
            std::memcpy (endY1 + 4 * q, &b[q], sizeof (FourLanes));
            std::memcpy (endY2 + 4 * q, &a[q], sizeof (FourLanes));
        }
        else
        {
            std::memcpy (endY1 + 4 * q, &a[q], sizeof (FourLanes));
            std::memcpy (endY2 + 4 * q, &b[q], sizeof (FourLanes));
        }
    }
}
#endif

/** Many modulators stepped together, laid out so the compiler steps several lanes per instruction. Each lane
    gives exactly what a Modulator started and retuned the same way would. */
template <size_t Lanes>
class ModulatorBank
{
public:
    /** Lanes stepped together in registers. */
    static constexpr size_t groupSize = 8;

    static_assert (Lanes % groupSize == 0, "lanes are stepped eight at a time");

    void start (size_t lane, float frequency, float sampleRate)
    {
        Modulator modulator;
        modulator.start (frequency, sampleRate);
        store (lane, modulator);
    }

    void retune (size_t lane, float frequency, float sampleRate)
    {
        auto modulator = get (lane);
        modulator.retune (frequency, sampleRate);
        store (lane, modulator);
    }

    /** A copy of one lane as a single modulator. */
    Modulator get (size_t lane) const noexcept
    {
        Modulator modulator;
        modulator.rising = y1[lane] > static_cast<double> (previousOutputs[lane]);
        modulator.value = outputs[lane];
        modulator.frequency = frequencies[lane];
        modulator.coefficient = coefficients[lane];
        modulator.y1 = y1[lane];
        modulator.y2 = y2[lane];
        modulator.peakNeighbour = peakNeighbours[lane];
        return modulator;
    }

    /** Steps every lane once and returns the outputs. */
    const std::array<float, Lanes>& next() noexcept
    {
        auto reached = 0;

        for (size_t k = 0; k < Lanes; k += 2)
        {
            const auto last = Double2::load (y1.data() + k);
            const auto y = Double2::load (coefficients.data() + k) * last - Double2::load (y2.data() + k);
            last.store (y2.data() + k);
            y.store (y1.data() + k);
            Float4::loadPair (outputs.data() + k).storePair (previousOutputs.data() + k);
            y.storeAsFloats (outputs.data() + k);
            reached |= y.reachesOne();
        }

        // Rare: a lane reached a peak and is pinned to it.
        if (reached != 0)
            clampPeaks();

        return outputs;
    }

    /** The same as calling next `steps` times, step n's outputs written to rows + n * Lanes. The lanes are
        stepped in registers a run at a time, as if no lane reached a peak; when one did, which is rare, the run
        is stepped again one step at a time. */
    void run (int steps, float* rows) noexcept
    {
        if (steps <= 0)
            return;

        std::array<double, Lanes> endY1, endY2;

        for (size_t group = 0; group < Lanes; group += groupSize)
            runGroup<true> (group, steps, rows, endY1, endY2);

        if (reachesPeak (rows, steps))
        {
            for (int n = 0; n < steps; ++n)
            {
                next();
                std::copy (outputs.begin(), outputs.end(), rows + static_cast<size_t> (n) * Lanes);
            }

            return;
        }

        y1 = endY1;
        y2 = endY2;
        const auto* last = rows + static_cast<size_t> (steps - 1) * Lanes;

        if (steps >= 2)
            std::copy (last - Lanes, last, previousOutputs.begin());
        else
            previousOutputs = outputs;

        std::copy (last, last + Lanes, outputs.begin());
    }

    /** The same as calling next `steps` times, without the outputs in between: the lanes are stepped in
        registers, and a lane that may have come near a peak is stepped again on its own. */
    void skip (int steps) noexcept
    {
        if (steps <= 0)
            return;

        std::array<double, Lanes> endY1, endY2;
        stepAsIfNoPeak (steps, endY1, endY2);

        // A lane whose ends stay further from the peaks than it can rise between them (and than the steps' rounding
        // can move it) reached no peak in between.
        const auto squaredSteps = static_cast<double> (steps) * static_cast<double> (steps);
        const auto nearPeak = [&] (size_t k)
        { return std::max (std::abs (y1[k]), std::abs (endY1[k])) + riseFactors[k] * squaredSteps + 1.0e-11 >= 1.0; };

        const auto takeEnd = [&] (size_t k)
        {
            previousOutputs[k] = steps >= 2 ? static_cast<float> (endY2[k]) : outputs[k];
            outputs[k] = static_cast<float> (endY1[k]);
            y1[k] = endY1[k];
            y2[k] = endY2[k];
        };

        auto lanesNearPeak = 0;
        for (size_t k = 0; k < Lanes; ++k)
            lanesNearPeak += nearPeak (k) ? 1 : 0;

        // Most runs have no lane near a peak.
        if (lanesNearPeak == 0)
        {
            for (size_t k = 0; k < Lanes; ++k)
                takeEnd (k);

            return;
        }

        for (size_t k = 0; k < Lanes; ++k)
        {
            if (nearPeak (k))
                stepAlone (k, steps);
            else
                takeEnd (k);
        }
    }

private:
    void stepAsIfNoPeak (int steps, std::array<double, Lanes>& endY1, std::array<double, Lanes>& endY2) const noexcept
    {
#if VH_SIMD_CAN_USE_AVX
        if constexpr (Lanes % 16 == 0)
        {
            if (cpuRunsAvx)
            {
                for (size_t group = 0; group < Lanes; group += 16)
                    stepSixteenLanesWithAvx (coefficients.data() + group, y1.data() + group, y2.data() + group,
                                             endY1.data() + group, endY2.data() + group, steps);
                return;
            }
        }
#endif

        for (size_t group = 0; group < Lanes; group += groupSize)
            runGroup<false> (group, steps, nullptr, endY1, endY2);
    }

    /** Steps one lane as a Modulator steps. */
    void stepAlone (size_t lane, int steps) noexcept
    {
        auto modulator = get (lane);
        auto previous = 0.0f;

        for (int n = 0; n < steps; ++n)
        {
            previous = modulator.getValue();
            modulator.next();
        }

        previousOutputs[lane] = previous;
        outputs[lane] = modulator.value;
        y1[lane] = modulator.y1;
        y2[lane] = modulator.y2;
    }

    /** Steps a group of lanes as if none reached a peak; with keepRows, each step's outputs go into rows. */
    template <bool keepRows>
    void runGroup (size_t group,
                   int steps,
                   float* rows,
                   std::array<double, Lanes>& endY1,
                   std::array<double, Lanes>& endY2) const noexcept
    {
        constexpr size_t pairs = groupSize / 2;
        std::array<Double2, pairs> c, a, b;

        for (size_t q = 0; q < pairs; ++q)
        {
            c[q] = Double2::load (coefficients.data() + group + 2 * q);
            a[q] = Double2::load (y1.data() + group + 2 * q);
            b[q] = Double2::load (y2.data() + group + 2 * q);
        }

        // Two steps per pass, the registers taking turns as newest and previous, so no value is copied.
        const auto step = [&] (std::array<Double2, pairs>& older, const std::array<Double2, pairs>& newer, int n)
        {
            for (size_t q = 0; q < pairs; ++q)
                older[q] = c[q] * newer[q] - older[q];

            if constexpr (keepRows)
            {
                auto* row = rows + static_cast<size_t> (n) * Lanes + group;
                for (size_t q = 0; q < pairs; q += 2)
                    Double2::toFloats (older[q], older[q + 1]).store (row + 2 * q);
            }
            else
            {
                juce::ignoreUnused (rows, n);
            }
        };

        auto n = 0;

        for (; n + 1 < steps; n += 2)
        {
            step (b, a, n);
            step (a, b, n + 1);
        }

        if (n < steps)
        {
            step (b, a, n);
            std::swap (a, b);
        }

        for (size_t q = 0; q < pairs; ++q)
        {
            a[q].store (endY1.data() + group + 2 * q);
            b[q].store (endY2.data() + group + 2 * q);
        }
    }

    /** Whether any output of the run is at least 1 in magnitude: a value at or past a peak rounds to such a
        float, so none is missed. */
    static bool reachesPeak (const float* rows, int steps) noexcept
    {
        auto reached = Float4::splat (0.0f);

        for (size_t k = 0; k < static_cast<size_t> (steps) * Lanes; k += 4)
            reached = reached | Float4::load (rows + k).reachesOne();

        return reached.anyLaneSet();
    }

    void clampPeaks() noexcept
    {
        for (size_t k = 0; k < Lanes; ++k)
        {
            if (y1[k] >= 1.0)
            {
                y1[k] = 1.0;
                y2[k] = peakNeighbours[k];
                outputs[k] = 1.0f;
            }
            else if (y1[k] <= -1.0)
            {
                y1[k] = -1.0;
                y2[k] = -peakNeighbours[k];
                outputs[k] = -1.0f;
            }
        }
    }

    void store (size_t lane, const Modulator& modulator) noexcept
    {
        outputs[lane] = modulator.value;
        frequencies[lane] = modulator.frequency;
        coefficients[lane] = modulator.coefficient;
        y1[lane] = modulator.y1;
        y2[lane] = modulator.y2;
        peakNeighbours[lane] = modulator.peakNeighbour;

        // The direction is read back from the last output and the one before it. A retune moves the phase, so
        // until the next step a previous output beyond the range stands in, keeping the direction as it was.
        previousOutputs[lane] = modulator.rising ? -2.0f : 2.0f;

        // Between two points n steps apart, a sine of amplitude 1 and step w rises above the higher of them by at
        // most 1 - cos (n w / 2) <= (n w)^2 / 8; a percent more allows for an amplitude a little above 1.
        const auto w = std::acos (juce::jlimit (-1.0, 1.0, modulator.coefficient * 0.5));
        riseFactors[lane] = w * w / 8.0 * 1.01;
    }

    alignas (16) std::array<double, Lanes> coefficients {};
    alignas (16) std::array<double, Lanes> peakNeighbours {};
    alignas (16) std::array<double, Lanes> y1 {};
    alignas (16) std::array<double, Lanes> y2 {};
    alignas (16) std::array<float, Lanes> outputs {};
    alignas (16) std::array<float, Lanes> previousOutputs {};
    std::array<float, Lanes> frequencies {};
    std::array<double, Lanes> riseFactors {}; // a lane never started stays at 0 and never rises
};
} // namespace VH
