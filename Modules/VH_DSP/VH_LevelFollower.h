#pragma once

namespace VH
{
/** Mean-square envelope with an instant attack and a 70 ms release, read in decibels. */
class LevelFollower
{
public:
    void configure (float sampleRate) noexcept
    {
        constexpr auto lnOf0368 = -0.99967235f; // the envelope falls to 0.368 of itself per release time
        constexpr auto releaseMilliseconds = 70.0f;

        coefficients = { 0.0f, // an instant attack: exp (ln 0.368 / 0 ms)
                         std::exp (lnOf0368 / (releaseMilliseconds * sampleRate * 0.001f)) };
        envelope = 0.0f;
    }

    /** Takes one sample; the envelope moves every sample whether or not anyone reads it. */
    template <DenormalFlush flush = DenormalFlush::explicitly>
    void advance (float sample) noexcept
    {
        const auto squared = sample * sample;
        // Picked by index rather than by a branch, which noise would send either way at random.
        const auto coefficient = coefficients[squared <= envelope ? 1 : 0];
        envelope = (envelope - squared) * coefficient + squared;

        if constexpr (flush == DenormalFlush::explicitly)
            envelope = flushDenormal (envelope);
    }

    /** The envelope's RMS in dB, -96 below about -96 dB. */
    float getDecibels() const noexcept
    {
        return isAtFloor() ? floorDecibels : 20.0f * std::log10 (std::sqrt (envelope));
    }

    /** Whether the level reads as the floor, -96 dB. */
    bool isAtFloor() const noexcept { return ! (std::sqrt (envelope) > floorRms); }

    /** Forgets the signal followed so far. */
    void clear() noexcept { envelope = 0.0f; }

    float getEnvelope() const noexcept { return envelope; }

private:
    static constexpr float floorDecibels = -96.0f;
    static constexpr float floorRms = 1.584e-05f;

    std::array<float, 2> coefficients {}; // attack, release
    float envelope = 0.0f;
};
} // namespace VH
