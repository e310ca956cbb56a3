#include "support/HostActions.h"
#include "support/Signals.h"
#include "support/TestOptions.h"

#include <gtest/gtest.h>

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();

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
            return notANumber;
        if (pick < 0.15f)
            return infinity;
        if (pick < 0.2f)
            return -infinity;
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
                const float values[] = { notANumber, sign * infinity, sign * 1.0e-40f,
                                         sign * std::numeric_limits<float>::max(),
                                         sign * std::pow (10.0f, random.nextFloat() * 38.5f) };
                buffer.setSample (channel, i, values[kind]);
            }
    }

private:
    juce::Random random;
};

void setEvery (BrevaneAudioProcessor& processor, const BrevaneEngine::Parameters& values)
{
    for (const auto& spec : parameterTable)
        setRaw (processor, spec.id, values.*spec.field);
}

/** Ordinary settings under which the tail falls quickly: the defaults in the smallest Room, reverb only. */
BrevaneEngine::Parameters settled()
{
    auto values = defaultParameterValues();
    values.rvrb = 1.0f;
    values.size = 0.0f;
    values.reverbMode = 2.0f;
    return values;
}

/** Level in dB of one stretch of the output, -infinity for exact silence. */
double levelOf (const juce::AudioBuffer<float>& audio, int start, int length)
{
    const auto meanSquare =
        (Signals::energy (audio, 0, start, length) + Signals::energy (audio, 1, start, length)) / (2.0 * length);
    return meanSquare > 0.0 ? 10.0 * std::log10 (meanSquare) : -std::numeric_limits<double>::infinity();
}

/** Raw values within each parameter's range, as the processor hands them to the engine. */
BrevaneEngine::Parameters randomSettings (juce::Random& random)
{
    BrevaneEngine::Parameters p {};
    for (auto* unit : { &p.x, &p.y, &p.rvrb, &p.damp, &p.clean, &p.size, &p.mix })
        *unit = random.nextFloat();

    p.reverbMode = static_cast<float> (random.nextInt (3));
    p.output = random.nextFloat() * 2.0f - 1.0f;
    p.bypassAll = random.nextFloat() < 0.05f ? 1.0f : 0.0f;
    p.dream = random.nextBool() ? 1.0f : 0.0f;
    return p;
}

/** Renders silence in 512-frame blocks. */
juce::AudioBuffer<float> renderSilence (BrevaneAudioProcessor& processor, int frames)
{
    auto audio = Signals::silence (2, frames);
    processInBlocks (processor, audio);
    return audio;
}
} // namespace

TEST (Soak, WhateverArrivesTheOutputStaysFiniteAndTheTailDecays)
{
    constexpr juce::int64 seed = 20261213;
    Mischief mischief (seed);
    BrevaneAudioProcessor processor;
    auto rate = mischief.sampleRate();
    processor.prepareToPlay (rate, 8192);

    juce::AudioBuffer<float> buffer (2, 8192);
    juce::MidiBuffer midi;
    const auto blocks = TestOptions::get().soakBlocks;

    for (int block = 0; block < blocks; ++block)
    {
        if (mischief.chance (0.005f))
        {
            rate = mischief.sampleRate();
            processor.prepareToPlay (rate, 8192);
        }

        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (mischief.normalisedValue());

        if (mischief.chance (0.03f))
            processor.reset();
        if (mischief.chance (0.03f))
            processor.flushRequest.store (true);

        buffer.setSize (2, mischief.blockSize(), false, false, true);
        mischief.fillInput (buffer, mischief.chance (0.15f));
        processor.processBlock (buffer, midi);

        ASSERT_TRUE (Signals::allFinite (buffer)) << "seed " << seed << ", block " << block << " at " << rate << " Hz";
        for (auto* parameter : processor.getParameters())
            ASSERT_TRUE (std::isfinite (parameter->getValue())) << "block " << block;
    }

    // The last bad event, as loud as a float gets, then only silence under ordinary settings.
    setEvery (processor, settled());
    buffer.setSize (2, 512);
    mischief.fillInput (buffer, false);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 100; ++i)
            buffer.setSample (channel, i, std::numeric_limits<float>::max());
    processor.processBlock (buffer, midi);

    BrevaneAudioProcessor untouched;
    setEvery (untouched, settled());
    untouched.prepareToPlay (rate, 512);
    auto excitation = Signals::noise (2, 512, 1);
    untouched.processBlock (excitation, midi);

    const auto frames = static_cast<int> (rate * 3.0);
    const auto soakedTail = renderSilence (processor, frames);
    const auto untouchedTail = renderSilence (untouched, frames);
    ASSERT_TRUE (Signals::allFinite (soakedTail));

    // Measured once the smoothers have settled: the tail falls as far as an untouched engine's does, until that
    // one has fallen asleep into exact silence.
    const auto window = static_cast<int> (rate * 0.1);
    const auto from = static_cast<int> (rate * 0.4);
    auto to = frames - window;
    while (to > from + window && std::isinf (levelOf (untouchedTail, to, window)))
        to -= window;
    const auto untouchedFall = levelOf (untouchedTail, from, window) - levelOf (untouchedTail, to, window);
    const auto soakedStart = levelOf (soakedTail, from, window);
    const auto soakedEnd = levelOf (soakedTail, to, window);

    EXPECT_GT (untouchedFall, 60.0);
    EXPECT_LE (soakedEnd, soakedStart - (untouchedFall - 20.0)) << "at " << rate << " Hz";
}

// The engine alone, asleep whenever it can be, beside one that never sleeps: between stretches of noise and bursts
// of what a faulty source sends, long silences let it fall asleep, and the next sound wakes it at any moment.
TEST (Soak, AnEngineThatSleepsStaysWithinRoundingOfOneThatNeverDoes)
{
    constexpr juce::int64 seed = 20261214;
    Mischief mischief (seed);
    juce::Random random (seed);
    auto rate = mischief.sampleRate();
    auto parameters = randomSettings (random);

    BrevaneEngine sleeping;
    BrevaneEngine awake { 0.0f };
    for (auto* engine : { &sleeping, &awake })
        engine->prepare (rate, parameters);

    juce::AudioBuffer<float> sleepingBuffer (2, 8192), awakeBuffer (2, 8192);
    auto sleeps = 0;
    auto silentFrames = 0; // still to come in the silence under way
    const auto blocks = TestOptions::get().soakBlocks;
    const juce::ScopedNoDenormals noDenormals;

    for (int block = 0; block < blocks; ++block)
    {
        if (mischief.chance (0.005f))
        {
            rate = mischief.sampleRate();
            for (auto* engine : { &sleeping, &awake })
                engine->prepare (rate, parameters);
        }

        // Settings jump with every block of sound; a silence keeps short-tailed ones, so that it falls asleep.
        if (silentFrames == 0 && mischief.chance (0.03f))
        {
            silentFrames = static_cast<int> (rate * (1.0 + 3.0 * random.nextDouble()));
            parameters = randomSettings (random);
            parameters.reverbMode = 2.0f;
            parameters.dream = 0.0f;
        }
        else if (silentFrames == 0)
        {
            parameters = randomSettings (random);
        }

        if (mischief.chance (0.03f))
            for (auto* engine : { &sleeping, &awake })
                engine->flush();

        const auto frames =
            silentFrames > 0 ? std::min (silentFrames, 1 + random.nextInt (8192)) : mischief.blockSize();
        sleepingBuffer.setSize (2, frames, false, false, true);
        if (silentFrames > 0)
            sleepingBuffer.clear();
        else
            mischief.fillInput (sleepingBuffer, mischief.chance (0.15f));

        silentFrames -= std::min (silentFrames, frames);
        awakeBuffer.makeCopyOf (sleepingBuffer, true);

        const auto wasAsleep = sleeping.isAsleep();
        const auto mono = random.nextFloat() < 0.2f;
        for (auto [engine, buffer] : { std::pair { &sleeping, &sleepingBuffer }, std::pair { &awake, &awakeBuffer } })
        {
            engine->startBlock (parameters);
            engine->process (buffer->getWritePointer (0), buffer->getWritePointer (mono ? 0 : 1), frames);

            // A mono bus's one channel, in both, so both are compared.
            if (mono)
                buffer->copyFrom (1, 0, *buffer, 0, 0, frames);
        }

        sleeps += sleeping.isAsleep() && ! wasAsleep ? 1 : 0;
        ASSERT_TRUE (Signals::allFinite (sleepingBuffer)) << "seed " << seed << ", block " << block;

        // What was cleared rings on in the other below -160 dBFS. A sound soon after the clearing may round
        // differently where that little is added to it: never by more than a few steps of the float at its level.
        auto peak = 0.0f, difference = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < frames; ++i)
            {
                peak = std::max (peak, std::abs (awakeBuffer.getSample (channel, i)));
                difference = std::max (
                    difference, std::abs (sleepingBuffer.getSample (channel, i) - awakeBuffer.getSample (channel, i)));
            }

        ASSERT_LE (difference, 1.0e-8f + peak * 1.0e-6f)
            << "seed " << seed << ", block " << block << " at " << rate << " Hz";
    }

    EXPECT_GT (sleeps, blocks / 500) << "it must fall asleep now and then for the comparison to mean anything";
}
