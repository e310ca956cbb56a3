#include "support/Mischief.h"
#include "support/Signals.h"
#include "support/TestOptions.h"

#include <gtest/gtest.h>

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
