#pragma once

#include "support/BitDigest.h"
#include "support/ReferenceRenderer.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

/** Tours of host blocks rendered by something under test and by the plain reference, which must give the same
    bits: the engine driven directly, or the processor as a host drives it. */
namespace BitExactTours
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

/** Where each parameter's raw value sits among the engine's parameters. */
inline const std::pair<const char*, float Parameters::*> rawValueMembers[] {
    { "x", &Parameters::x },
    { "y", &Parameters::y },
    { "rvrb", &Parameters::rvrb },
    { "damp", &Parameters::damp },
    { "clean", &Parameters::clean },
    { "size", &Parameters::size },
    { "reverbMode", &Parameters::reverbMode },
    { "mix", &Parameters::mix },
    { "output", &Parameters::output },
    { "bypassAll", &Parameters::bypassAll },
    { "dream", &Parameters::dream },
};

inline float Parameters::*memberFor (const juce::String& id)
{
    for (const auto& [parameterID, member] : rawValueMembers)
        if (id == parameterID)
            return member;

    jassertfalse;
    return nullptr;
}

/** The engine driven directly, as code without a host drives it. */
inline std::vector<Step> automationTour()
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

inline std::vector<Step> steadyBlocks (int count) { return std::vector<Step> (static_cast<size_t> (count), Step {}); }

inline Step flushingBlock (int samples, std::vector<int> flushesAfter, std::vector<Change> changes = {})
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
inline std::vector<Step> flushTour (double sampleRate)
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
inline std::vector<Step> flushRequestTour (double sampleRate)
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
inline void
    appendSilentRuns (std::vector<Step>& tour, double seconds, double sampleRate, std::vector<Change> changes = {})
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
inline std::vector<Step> sleepTour (double sampleRate)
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

/** One line per block: its index, its length and a 64-bit FNV-1a digest of the bits of the channels used. */
inline juce::String digestOf (const Rendered& rendered, int channels)
{
    juce::String lines;
    for (size_t block = 0; block < rendered.outputs.size(); ++block)
    {
        const auto& output = rendered.outputs[block];
        BitDigest digest;
        for (int channel = 0; channel < channels; ++channel)
            digest.add (output.getReadPointer (channel), static_cast<std::size_t> (output.getNumSamples()));
        lines << static_cast<int> (block) << " " << output.getNumSamples() << " "
              << juce::String::toHexString (static_cast<juce::int64> (digest.value())) << "\n";
    }
    return lines;
}

/** The engine's tests keep the digests of what their tours rendered in BREVANE_TOUR_DIR. A build for another
    processor also holds them to the build machine's (BREVANE_HOST_TOUR_DIR, written by its tests, which ran first):
    the reference renderer is built with the engine, so only this shows a change both share, such as fused products. */
inline void keepDigests ([[maybe_unused]] const Scenario& scenario, [[maybe_unused]] const Rendered& rendered)
{
#ifdef BREVANE_TOUR_DIR
    // Numbered in the order the test runs them, as tours of one test may share a name.
    static const testing::TestInfo* lastTest = nullptr;
    static int number = 0;
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    number = test == lastTest ? number + 1 : 1;
    lastTest = test;

    const auto name = juce::String (test->test_suite_name()) + "." + test->name() + "/" + juce::String (number) + "-"
                      + juce::String (scenario.name).replaceCharacter (' ', '-') + ".txt";
    const auto digests = digestOf (rendered, scenario.channels);
    const auto file = juce::File (BREVANE_TOUR_DIR).getChildFile (name);
    EXPECT_TRUE (file.getParentDirectory().createDirectory() && file.replaceWithText (digests)) << name;

#ifdef BREVANE_HOST_TOUR_DIR
    const auto hostFile = juce::File (BREVANE_HOST_TOUR_DIR).getChildFile (name);
    ASSERT_TRUE (hostFile.existsAsFile()) << hostFile.getFullPathName() << ": run the build machine's tests first";
    juce::StringArray here, there;
    here.addLines (digests);
    there.addLines (hostFile.loadFileAsString());
    ASSERT_EQ (here.size(), there.size()) << scenario.name;
    for (int line = 0; line < here.size(); ++line)
        ASSERT_EQ (here[line], there[line])
            << scenario.name << ": the build machine's bits differ from block " << line << " on";
#endif
#endif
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

    if (! testing::Test::HasFailure())
        keepDigests (scenario, rendered);
    return rendered;
}
} // namespace BitExactTours
