#pragma once

#include "engine/BrevaneEngine.h"

#include <juce_core/juce_core.h>

/** What a careless host, a damaged project or a faulty plug-in upstream may send, drawn from a seeded source. */
class Mischief
{
public:
    explicit Mischief (juce::int64 seed) : random (seed) {}

    double sampleRate() { return 8000.0 + random.nextDouble() * (384000.0 - 8000.0); }

    int blockSize() { return random.nextInt (8193); }

    bool chance (float probability) { return random.nextFloat() < probability; }

    /** A normalised value: mostly ordinary, sometimes not a number, infinite or out of range. */
    float normalisedValue()
    {
        const auto pick = random.nextFloat();
        if (pick < 0.1f)
            return std::numeric_limits<float>::quiet_NaN();
        if (pick < 0.15f)
            return std::numeric_limits<float>::infinity();
        if (pick < 0.2f)
            return -std::numeric_limits<float>::infinity();
        if (pick < 0.3f)
            return random.nextFloat() * 7.0f - 3.0f;
        return random.nextFloat();
    }

    void fillInput (juce::AudioBuffer<float>& buffer, bool withBurst)
    {
        const auto level = random.nextFloat();
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (channel, i, (random.nextFloat() * 2.0f - 1.0f) * level);

        if (withBurst && buffer.getNumSamples() > 0)
            addBurst (buffer);
    }

    /** Samples that are not numbers, infinite, denormal or as large as a float gets. */
    void addBurst (juce::AudioBuffer<float>& buffer)
    {
        const auto start = random.nextInt (buffer.getNumSamples());
        const auto length = std::min (buffer.getNumSamples() - start, 1 + random.nextInt (200));
        const auto kind = random.nextInt (5);

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            for (int i = start; i < start + length; ++i)
            {
                const auto sign = random.nextBool() ? 1.0f : -1.0f;
                const float values[] = { std::numeric_limits<float>::quiet_NaN(),
                                         sign * std::numeric_limits<float>::infinity(), sign * 1.0e-40f,
                                         sign * std::numeric_limits<float>::max(),
                                         sign * std::pow (10.0f, random.nextFloat() * 38.5f) };
                buffer.setSample (channel, i, values[kind]);
            }
    }

private:
    juce::Random random;
};

/** Raw values within each parameter's range, as the processor hands them to the engine. */
inline BrevaneEngine::Parameters randomSettings (juce::Random& random)
{
    BrevaneEngine::Parameters p;
    for (auto* unit : { &p.x, &p.y, &p.rvrb, &p.damp, &p.clean, &p.size, &p.mix })
        *unit = random.nextFloat();

    p.reverbMode = static_cast<float> (random.nextInt (3));
    p.output = random.nextFloat() * 2.0f - 1.0f;
    p.bypassAll = random.nextFloat() < 0.05f ? 1.0f : 0.0f;
    p.dream = random.nextBool() ? 1.0f : 0.0f;
    return p;
}
