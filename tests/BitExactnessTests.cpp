#include "support/HostActions.h"
#include "support/ReferenceRenderer.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
struct Change
{
    const char* id;
    float raw;
};

enum class Input
{
    noise,
    impulse, // a single frame, then silence
    silence
};

/** One host block: parameter changes made before it, its length, and what happens around it. A flush request
    comes from the editor before the block, and is honoured after its first sample; flushes within the block are
    the engine's, after the samples listed. */
struct Step
{
    int samples = 512;
    std::vector<Change> changes {};
    bool flushRequest = false;
    bool nonFiniteInput = false;
    bool reset = false;
    double prepareAt = 0.0;
    std::vector<int> flushesAfter {};
    Input input = Input::noise;
    int soundFrom = 0; // the first frame of noise; silence before it
};

struct Scenario
{
    const char* name;
    double sampleRate;
    int channels;
    std::vector<Step> steps;
};

/** What a tour rendered, block by block, and how often the engine fell asleep on the way. */
struct Rendered
{
    std::vector<juce::AudioBuffer<float>> outputs;
    int sleeps = 0;
};

using Parameters = BrevaneEngine::Parameters;

float Parameters::*fieldFor (const juce::String& id)
{
    for (const auto& spec : parameterTable)
        if (id == spec.id)
            return spec.field;

    jassertfalse;
    return nullptr;
}

/** The engine driven directly, as code without a host drives it. */
class EngineUnderTest
{
public:
    bool useChannels (int numChannels)
    {
        channels = numChannels;
        return true;
    }

    void change (const char* id, float raw) { parameters.*fieldFor (id) = raw; }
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
    Parameters parameters = defaultParameterValues();
    int channels = 2;
    bool flushPending = false;
};

/** The processor as a host drives it: parameter changes, buses, the editor's flush request. */
class ProcessorUnderTest
{
public:
    bool useChannels (int channels) { return channels == 2 || useMonoBuses (processor); }
    void change (const char* id, float raw) { setRaw (processor, id, raw); }

    /** What the processor's parameters hold, read independently of its own reading. */
    Parameters read() const
    {
        Parameters values {};
        for (const auto& spec : parameterTable)
            values.*spec.field = processor.parameters.getRawParameterValue (spec.id)->load();
        return values;
    }

    void prepare (double sampleRate) { processor.prepareToPlay (sampleRate, 512); }
    void reset() { processor.reset(); }
    void requestFlush() { processor.flushRequest.store (true); }
    bool isFlushPending() const { return processor.flushRequest.load(); }
    float inputLevel() const { return processor.inputLevel.load(); }

    /** The processor's engine is not in view: its tours never fall silent for long, and a sleep would show as a
        difference from the reference. */
    void process (juce::AudioBuffer<float>& buffer, const std::vector<int>& flushesAfter, std::vector<int>&)
    {
        ASSERT_TRUE (flushesAfter.empty()) << "a host cannot time a flush within a block";
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

private:
    BrevaneAudioProcessor processor;
};

std::vector<Step> automationTour()
{
    return {
        { 512 },
        { 512, { { "size", 1.0f } } },
        { 300, { { "x", 1.0f }, { "y", 0.0f } } },
        { 1 },
        { 7, { { "reverbMode", 1.0f } } },
        { 16384 },
        { 0, { { "dream", 1.0f } } },
        { 512 },
        { 1000, { { "rvrb", 1.0f }, { "damp", 0.8f }, { "clean", 0.6f } } },
        { 64, { { "mix", 0.3f }, { "output", -0.5f } }, true },
        { 512, { { "reverbMode", 2.0f }, { "y", 1.0f }, { "x", 0.0f } } },
        { 33, { { "dream", 0.0f }, { "size", 0.0f } } },
        { 512, { { "bypassAll", 1.0f } } },
        { 512, { { "bypassAll", 0.0f }, { "reverbMode", 0.0f }, { "x", 0.7f }, { "y", 0.45f } } },
        { 512, { { "rvrb", 0.0f }, { "output", 1.0f } }, false, true },
        { 512, { { "rvrb", 0.3f }, { "mix", 1.0f }, { "x", 0.2f }, { "y", 0.8f } } },
        { 256, { { "reverbMode", 1.0f } }, false, false, false, 1.0 },
        { 512, { { "size", 0.7f }, { "dream", 1.0f } } },
        { 512, {}, false, false, true },
        { 2048, { { "reverbMode", 2.0f }, { "damp", 0.0f }, { "clean", 0.0f } } },
        { 512, { { "mix", 0.0f } } },
        { 512, { { "mix", 0.6f }, { "x", 0.5f }, { "y", 0.5f }, { "rvrb", 0.5f } } },
    };
}

std::vector<Step> steadyBlocks (int count) { return std::vector<Step> (static_cast<size_t> (count), Step {}); }

Step flushingBlock (int samples, std::vector<int> flushesAfter, std::vector<Change> changes = {})
{
    Step step;
    step.samples = samples;
    step.flushesAfter = std::move (flushesAfter);
    step.changes = std::move (changes);
    return step;
}

/** Flushes at many points: before anything was written, within blocks, twice within one line length, after a
    switch to a mode with longer delays and while dreaming, with blocks in between that read back past the flushes;
    then a block long enough for every memory to be written through, after which reads no longer look for them. */
std::vector<Step> flushTour (double sampleRate)
{
    const auto seconds = [sampleRate] (double s) { return static_cast<int> (s * sampleRate); };

    auto tour = std::vector<Step> {
        flushingBlock (300, { 0 }),
        flushingBlock (1000, { 137, 138, 600 }),
        flushingBlock (seconds (0.9), { seconds (0.1) }),
        flushingBlock (512, {}, { { "size", 1.0f }, { "x", 1.0f }, { "y", 0.0f } }),
        flushingBlock (seconds (0.5), { 5 }, { { "reverbMode", 1.0f } }),
        flushingBlock (seconds (1.0), { seconds (0.2), seconds (0.6) }, { { "dream", 1.0f } }),
        flushingBlock (seconds (1.2), { 31, 32, 33, seconds (0.3) }, { { "reverbMode", 2.0f }, { "dream", 0.0f } }),
        flushingBlock (seconds (0.2), { 0 }, { { "reverbMode", 0.0f }, { "size", 0.3f }, { "y", 0.8f } }),
        flushingBlock (seconds (1.6), {}),
    };

    // A host's reset before any sample of a fresh preparation, and then between blocks.
    tour.front().reset = true;
    tour.front().prepareAt = 1.0;
    tour[tour.size() - 2].reset = true;
    return tour;
}

/** The editor's requests, honoured after the first sample of a block, through the same changes. */
std::vector<Step> flushRequestTour (double sampleRate)
{
    auto tour = flushTour (sampleRate);
    for (auto& step : tour)
    {
        step.flushRequest = ! step.flushesAfter.empty();
        step.flushesAfter.clear();
    }
    return tour;
}

/** Silence in steps of one run, so that the reference is cleared exactly where the engine falls asleep. */
void appendSilentRuns (std::vector<Step>& tour, double seconds, double sampleRate, std::vector<Change> changes = {})
{
    Step run;
    run.samples = BrevaneEngine::maxRunLength;
    run.input = Input::silence;

    for (auto frames = 0; frames < static_cast<int> (seconds * sampleRate); frames += run.samples)
    {
        tour.push_back (run);
        tour.back().changes = std::exchange (changes, {});
    }
}

/** A short tail falls asleep; parameters, the mode and "dream" move while it sleeps; the first sound, in the middle
    of a block, wakes it while the smoothers still glide; it falls asleep again and a single sample at the start of
    a block wakes it. */
std::vector<Step> sleepTour (double sampleRate)
{
    std::vector<Step> tour;
    Step burst;
    burst.samples = static_cast<int> (sampleRate * 0.3);
    burst.changes = { { "reverbMode", 2.0f }, { "size", 0.0f } };
    tour.push_back (burst);
    appendSilentRuns (tour, 2.5, sampleRate);

    const auto silent = [] (int samples, std::vector<Change> changes)
    {
        Step step;
        step.samples = samples;
        step.changes = std::move (changes);
        step.input = Input::silence;
        return step;
    };

    tour.push_back (silent (700, { { "size", 0.7f }, { "x", 0.9f }, { "y", 0.2f }, { "rvrb", 0.8f } }));
    tour.push_back (silent (300, { { "reverbMode", 1.0f }, { "output", 0.4f }, { "mix", 0.6f } }));
    tour.push_back (silent (450, { { "dream", 1.0f } }));
    tour.push_back (silent (64, { { "damp", 0.5f }, { "clean", 0.3f } }));

    Step wake;
    wake.samples = 1000;
    wake.soundFrom = 517;
    tour.push_back (wake);
    tour.push_back (Step { static_cast<int> (sampleRate * 0.2) });

    appendSilentRuns (tour, 3.0, sampleRate,
                      { { "reverbMode", 2.0f }, { "dream", 0.0f }, { "size", 0.0f }, { "mix", 1.0f } });

    Step impulse;
    impulse.samples = 400;
    impulse.input = Input::impulse;
    tour.push_back (impulse);
    return tour;
}

template <typename UnderTest>
Rendered run (const Scenario& scenario)
{
    UnderTest subject;
    Rendered rendered;
    EXPECT_TRUE (subject.useChannels (scenario.channels));

    ReferenceRenderer reference;
    subject.prepare (scenario.sampleRate);
    reference.prepare (static_cast<float> (scenario.sampleRate), subject.read());

    int seed = 10;
    int stepIndex = 0;
    bool flushPending = false;

    for (const auto& step : scenario.steps)
    {
        for (const auto& change : step.changes)
            subject.change (change.id, change.raw);

        if (step.prepareAt > 0.0)
        {
            const auto rate = scenario.sampleRate * step.prepareAt;
            subject.prepare (rate);
            reference.prepare (static_cast<float> (rate), subject.read());
        }

        if (step.reset)
        {
            subject.reset();
            reference.flush();
        }

        auto input =
            step.input == Input::noise ? Signals::noise (2, step.samples, ++seed) : Signals::silence (2, step.samples);

        for (int channel = 0; channel < 2; ++channel)
            input.clear (channel, 0, std::min (step.soundFrom, step.samples));

        if (step.input == Input::impulse && step.samples > 0)
        {
            input.setSample (0, 0, 1.0f);
            input.setSample (1, 0, -0.5f);
        }

        if (step.nonFiniteInput && step.samples > 3)
        {
            input.setSample (0, 1, std::numeric_limits<float>::quiet_NaN());
            input.setSample (1, 2, std::numeric_limits<float>::infinity());
            input.setSample (0, 3, -std::numeric_limits<float>::infinity());
        }

        auto fromSubject = input;
        auto fromReference = input;

        if (step.flushRequest)
        {
            subject.requestFlush();
            flushPending = true;
        }

        auto referenceFlushes = step.flushesAfter;
        if (flushPending && step.samples > 0)
        {
            referenceFlushes.push_back (0);
            flushPending = false;
        }

        // Falling asleep clears everything that holds signal; an engine that kept running and was cleared at the
        // same frame renders the same bits from then on.
        std::vector<int> sleptAfter;
        subject.process (fromSubject, step.flushesAfter, sleptAfter);
        reference.process (fromReference, scenario.channels, subject.read(), referenceFlushes, sleptAfter);
        rendered.sleeps += static_cast<int> (sleptAfter.size());

        EXPECT_TRUE (Signals::identicalBits (fromSubject, fromReference, scenario.channels))
            << scenario.name << ", block " << stepIndex;
        EXPECT_EQ (subject.isFlushPending(), flushPending) << scenario.name << ", block " << stepIndex;

        if (step.samples > 0)
        {
            EXPECT_EQ (subject.inputLevel(), reference.level) << scenario.name << ", block " << stepIndex;
        }

        if (testing::Test::HasFailure())
            break;

        rendered.outputs.push_back (fromSubject);
        ++stepIndex;
    }

    return rendered;
}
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

// Whichever mode was prepared, the memories hold the longest delays of every mode: the one with the longest, at full
// size and dreaming, reads as far back as the reference's plainly long memories do.
TEST (BitExactness, EveryModeReachesAsFarBackWhicheverModeWasPrepared)
{
    for (const auto sampleRate : { 8000.0, 22050.0, 44100.0, 48000.0, 96000.0, 192000.0, 384000.0 })
        for (const auto prepared : { 0.0f, 1.0f, 2.0f })
        {
            SCOPED_TRACE (std::to_string (sampleRate) + " Hz, prepared in mode " + std::to_string (prepared));

            // The preparation builds the memories in the mode in force, which the empty block before it sets.
            Step enter;
            enter.samples = 0;
            enter.changes = { { "reverbMode", prepared } };

            Step longest;
            longest.samples = static_cast<int> (sampleRate * 1.6);
            longest.changes = { { "reverbMode", 1.0f }, { "size", 1.0f }, { "dream", 1.0f } };
            longest.prepareAt = 1.0;

            run<EngineUnderTest> ({ "the longest delays", sampleRate, 2, { enter, longest } });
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

// The processor adds the host's side: parameters read from the tree, buses, the editor's flush request.
TEST (BitExactness, ProcessorRendersTheSameBitsAsThePlainPerSampleChain)
{
    const Scenario scenarios[] = {
        { "automation tour at 44.1 kHz", 44100.0, 2, automationTour() },
        { "automation tour on a mono bus", 48000.0, 1, automationTour() },
        { "flush requests at 48 kHz", 48000.0, 2, flushRequestTour (48000.0) },
        { "flush requests at 192 kHz", 192000.0, 2, flushRequestTour (192000.0) },
    };

    for (const auto& scenario : scenarios)
        run<ProcessorUnderTest> (scenario);
}
