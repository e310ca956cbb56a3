#include "support/BitExactTours.h"

using namespace BitExactTours;

namespace
{
class EngineUnderTest
{
public:
    bool useChannels (int numChannels)
    {
        channels = numChannels;
        return true;
    }

    void change (const char* id, float raw) { parameters.*memberFor (id) = raw; }
    Parameters read() const { return parameters; }
    void prepare (double sampleRate) { engine.prepare (sampleRate, parameters); }
    void reset() { engine.flush(); }
    void requestFlush() { flushPending = true; }
    bool isFlushPending() const { return flushPending; }
    float inputLevel() const { return engine.getInputLevel(); }

    /** One block as a host's callback would run it, a pending flush after its first frame, and the memories
        silenced after the samples listed. The samples after which the engine fell asleep are added to sleptAfter. */
    void process (juce::AudioBuffer<float>& buffer, std::vector<int> flushesAfter, std::vector<int>& sleptAfter)
    {
        const juce::ScopedNoDenormals noDenormals;
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (channels - 1);

        engine.startBlock (parameters);

        if (flushPending && buffer.getNumSamples() > 0)
        {
            flushesAfter.push_back (0);
            flushPending = false;
        }

        std::sort (flushesAfter.begin(), flushesAfter.end());
        auto done = 0;

        // A run at a time, so that where the engine falls asleep is seen.
        const auto render = [&] (int end)
        {
            for (; done < end; done = std::min (end, done + BrevaneEngine::maxRunLength))
            {
                const auto wasAsleep = engine.isAsleep();
                const auto length = std::min (end - done, BrevaneEngine::maxRunLength);
                engine.process (left + done, right + done, length);

                if (engine.isAsleep() && ! wasAsleep)
                    sleptAfter.push_back (done + length - 1);
            }
        };

        for (const auto after : flushesAfter)
        {
            render (after + 1);
            engine.flush();
        }

        render (buffer.getNumSamples());
    }

private:
    BrevaneEngine engine;
    Parameters parameters;
    int channels = 2;
    bool flushPending = false;
};

/** The processor as a host drives it: parameter changes, buses, the editor's flush request. */ // namespace
} // namespace

TEST (BitExactness, EngineRendersTheSameBitsAsThePlainPerSampleChain)
{
    const Scenario scenarios[] = {
        { "defaults at 48 kHz", 48000.0, 2, steadyBlocks (40) },
        { "automation tour at 44.1 kHz", 44100.0, 2, automationTour() },
        { "automation tour on a mono bus", 48000.0, 1, automationTour() },
        { "automation tour at 96 kHz", 96000.0, 2, automationTour() },
        { "automation tour at 8 kHz", 8000.0, 2, automationTour() },
    };

    for (const auto& scenario : scenarios)
        run<EngineUnderTest> (scenario);
}

// The reference zeroes every memory where the engine only marks them silent.
TEST (BitExactness, FlushesAnywhereRenderTheSameBitsAsZeroingEveryMemory)
{
    const Scenario scenarios[] = {
        { "flush tour at 48 kHz", 48000.0, 2, flushTour (48000.0) },
        { "flush tour at 8 kHz", 8000.0, 2, flushTour (8000.0) },
        { "flush tour at 384 kHz", 384000.0, 2, flushTour (384000.0) },
        { "flush tour on a mono bus", 44100.0, 1, flushTour (44100.0) },
    };

    for (const auto& scenario : scenarios)
        run<EngineUnderTest> (scenario);
}

TEST (BitExactness, AfterAFlushTheMemoriesReadNothingWrittenBeforeIt)
{
    struct Case
    {
        double sampleRate;
        std::vector<Change> changes;
        int flushAfter; // samples after the impulse
    };

    // From just after the impulse, when it has reached the taps alone, to when it has spread through every
    // memory; in the mode with the longest delays, dreaming, and in the shortest.
    const Case cases[] = {
        { 48000.0, { { "reverbMode", 1.0f }, { "size", 1.0f }, { "dream", 1.0f } }, 0 },
        { 48000.0, { { "reverbMode", 1.0f }, { "size", 1.0f }, { "dream", 1.0f } }, 700 },
        { 48000.0, { { "reverbMode", 1.0f }, { "size", 1.0f }, { "dream", 1.0f } }, 30000 },
        { 48000.0, { { "reverbMode", 2.0f }, { "size", 0.0f } }, 5000 },
        { 8000.0, { { "reverbMode", 0.0f }, { "rvrb", 1.0f } }, 2000 },
    };

    for (const auto& c : cases)
    {
        // The parameters settle first, so the impulse enters a still reverb.
        Step settle;
        settle.changes = c.changes;
        settle.samples = static_cast<int> (c.sampleRate);
        settle.input = Input::silence;

        Step impulse;
        impulse.samples = c.flushAfter + 1;
        impulse.flushesAfter = { c.flushAfter };
        impulse.input = Input::impulse;

        Step after;
        after.samples = static_cast<int> (c.sampleRate * 1.5);
        after.input = Input::silence;

        const auto outputs =
            run<EngineUnderTest> ({ "impulse, then a flush", c.sampleRate, 2, { settle, impulse, after } }).outputs;
        ASSERT_EQ (outputs.size(), 3u);

        // What rings on is the loop's state, which a flush keeps: it is compared too.
        EXPECT_GT (Signals::energy (outputs[2], 0, 0, outputs[2].getNumSamples()), 0.0) << c.flushAfter;
    }
}

// Once asleep the engine writes silence without running, and wakes at the first sound as if it had run on.
TEST (BitExactness, AnEngineThatSleepsRendersTheBitsOfOneClearedWhereItFellAsleep)
{
    const Scenario scenarios[] = {
        { "sleep tour at 48 kHz", 48000.0, 2, sleepTour (48000.0) },
        { "sleep tour at 8 kHz", 8000.0, 2, sleepTour (8000.0) },
        { "sleep tour at 384 kHz", 384000.0, 2, sleepTour (384000.0) },
        { "sleep tour on a mono bus", 44100.0, 1, sleepTour (44100.0) },
    };

    for (const auto& scenario : scenarios)
        EXPECT_EQ (run<EngineUnderTest> (scenario).sleeps, 2) << scenario.name;
}
