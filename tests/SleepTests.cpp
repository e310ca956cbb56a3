#include "Parameters.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** An engine that sleeps beside one that never does, fed the same audio under the same settings. */
class SleepingAndAwake
{
public:
    explicit SleepingAndAwake (const BrevaneEngine::Parameters& settings) : parameters (settings)
    {
        sleeping.prepare (sampleRate, parameters);
        awake.prepare (sampleRate, parameters);
    }

    /** Renders a block through both; returns the largest difference between them. */
    float process (const juce::AudioBuffer<float>& input)
    {
        sleepingOutput.makeCopyOf (input);
        awakeOutput.makeCopyOf (input);
        const juce::ScopedNoDenormals noDenormals;

        for (auto [engine, output] : { std::pair { &sleeping, &sleepingOutput }, std::pair { &awake, &awakeOutput } })
        {
            engine->startBlock (parameters);
            engine->process (output->getWritePointer (0), output->getWritePointer (1), output->getNumSamples());
        }

        auto largest = 0.0f;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                largest = std::max (
                    largest, std::abs (sleepingOutput.getSample (channel, i) - awakeOutput.getSample (channel, i)));
        return largest;
    }

    BrevaneEngine::Parameters parameters;
    BrevaneEngine sleeping;
    BrevaneEngine awake { 0.0f };
    juce::AudioBuffer<float> sleepingOutput, awakeOutput;
};

juce::AudioBuffer<float> filledWith (float value, int samples = blockSize)
{
    juce::AudioBuffer<float> buffer (2, samples);
    for (int channel = 0; channel < 2; ++channel)
        juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), value, samples);
    return buffer;
}
} // namespace

// The decay times are the user's guide's, measured from the impulse response. Output at +24 dB is the setting at
// which what is left of a tail is loudest.
TEST (Sleep, FallsAsleepWithinFourDecayTimesAndNeverWhileAnythingAboveMinus160dBCouldStillComeOut)
{
    struct Case
    {
        const char* name;
        float mode, size, dream;
        double decaySeconds;
    };

    const Case cases[] = {
        { "Hall", 0.0f, 0.5f, 0.0f, 2.0 },
        { "Stadium", 1.0f, 0.5f, 0.0f, 2.9 },
        { "Room", 2.0f, 0.5f, 0.0f, 0.5 },
        { "Hall at full size, dreaming", 0.0f, 1.0f, 1.0f, 15.1 },
        { "Stadium at full size, dreaming", 1.0f, 1.0f, 1.0f, 22.1 },
        { "Room at full size, dreaming", 2.0f, 1.0f, 1.0f, 2.7 },
    };

    for (const auto& c : cases)
    {
        auto parameters = defaultParameterValues();
        parameters.reverbMode = c.mode;
        parameters.size = c.size;
        parameters.dream = c.dream;
        parameters.output = 1.0f;
        SleepingAndAwake engines (parameters);

        // Half a second of full-scale noise.
        const auto burst = Signals::noise (2, static_cast<int> (sampleRate / 2), 3, 1.0f);
        ASSERT_EQ (engines.process (burst), 0.0f) << c.name;

        const auto silence = Signals::silence (2, blockSize);
        auto frames = 0;
        auto largestDifference = 0.0f;

        for (; ! engines.sleeping.isAsleep() && frames < sampleRate * 5.0 * c.decaySeconds; frames += blockSize)
            largestDifference = std::max (largestDifference, engines.process (silence));

        // Asleep, it writes silence while what it cleared would have rung on.
        for (auto end = frames + static_cast<int> (sampleRate * 2.0); frames < end; frames += blockSize)
            largestDifference = std::max (largestDifference, engines.process (silence));

        const auto secondsToSleep = (frames - 2.0 * sampleRate) / sampleRate;
        EXPECT_TRUE (engines.sleeping.isAsleep()) << c.name;
        EXPECT_LE (secondsToSleep, 4.1 * c.decaySeconds) << c.name;
        EXPECT_LE (largestDifference, 1.0e-8f) << c.name;
    }
}

TEST (Sleep, OnlyASampleThatIsANumberOtherThanZeroWakesIt)
{
    SleepingAndAwake engines ({});
    engines.process (Signals::noise (2, 2400, 5));

    while (! engines.sleeping.isAsleep())
        engines.process (Signals::silence (2, blockSize));

    // Negative zeros and what is not a number are silence to the engine.
    for (const auto value : { -0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                              -std::numeric_limits<float>::infinity() })
    {
        EXPECT_LE (engines.process (filledWith (value)), 1.0e-8f) << value;
        EXPECT_TRUE (engines.sleeping.isAsleep()) << value;
        EXPECT_EQ (Signals::energy (engines.sleepingOutput, 0, 0, blockSize), 0.0) << value;
    }

    // As loud as a float gets, between samples that are not numbers.
    auto wake = filledWith (std::numeric_limits<float>::quiet_NaN());
    for (int i = 300; i < 400; ++i)
        wake.setSample (i % 2, i, std::numeric_limits<float>::max());

    engines.process (wake);
    EXPECT_FALSE (engines.sleeping.isAsleep());
    EXPECT_TRUE (Signals::allFinite (engines.sleepingOutput));
    EXPECT_EQ (Signals::energy (engines.sleepingOutput, 0, 0, 300), 0.0);
    EXPECT_GT (Signals::energy (engines.sleepingOutput, 0, 300, 100), 0.0);

    for (int block = 0; block < 10; ++block)
    {
        engines.process (Signals::silence (2, blockSize));
        ASSERT_TRUE (Signals::allFinite (engines.sleepingOutput)) << block;
    }
}
