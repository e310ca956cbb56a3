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

/** One host block: parameter changes made before it, its length, and what happens around it. */
struct Step
{
    int samples = 512;
    std::vector<Change> changes {};
    bool flushRequest = false;
    bool nonFiniteInput = false;
    bool reset = false;
    double prepareAt = 0.0;
};

struct Scenario
{
    const char* name;
    double sampleRate;
    int channels;
    std::vector<Step> steps;
};

using Parameters = BrevaneEngine::Parameters;

/** Where each parameter's raw value sits among the engine's parameters. */
const std::pair<const char*, float Parameters::*> rawValueMembers[] {
    { ParamIDs::x, &Parameters::x },
    { ParamIDs::y, &Parameters::y },
    { ParamIDs::rvrb, &Parameters::rvrb },
    { ParamIDs::damp, &Parameters::damp },
    { ParamIDs::clean, &Parameters::clean },
    { ParamIDs::size, &Parameters::size },
    { ParamIDs::reverbMode, &Parameters::reverbMode },
    { ParamIDs::mix, &Parameters::mix },
    { ParamIDs::output, &Parameters::output },
    { ParamIDs::bypassAll, &Parameters::bypassAll },
    { ParamIDs::dream, &Parameters::dream },
};

float Parameters::*memberFor (const juce::String& id)
{
    for (const auto& [parameterID, member] : rawValueMembers)
        if (id == parameterID)
            return member;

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

    void change (const char* id, float raw) { parameters.*memberFor (id) = raw; }
    Parameters read() const { return parameters; }
    void prepare (double sampleRate) { engine.prepare (sampleRate, parameters); }
    void reset() { engine.flush(); }
    void requestFlush() { flushPending = true; }
    bool isFlushPending() const { return flushPending; }
    float inputLevel() const { return engine.getInputLevel(); }

    /** One block as a host's callback would run it, a pending flush after its first frame. */
    void process (juce::AudioBuffer<float>& buffer)
    {
        const juce::ScopedNoDenormals noDenormals;
        auto* left = buffer.getWritePointer (0);
        auto* right = buffer.getWritePointer (channels - 1);
        auto done = 0;

        engine.startBlock (parameters);

        if (flushPending && buffer.getNumSamples() > 0)
        {
            engine.process (left, right, 1);
            engine.flush();
            flushPending = false;
            done = 1;
        }

        engine.process (left + done, right + done, buffer.getNumSamples() - done);
    }

private:
    BrevaneEngine engine;
    Parameters parameters;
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
        Parameters values;
        for (const auto& [id, member] : rawValueMembers)
            values.*member = processor.parameters.getRawParameterValue (id)->load();
        return values;
    }

    void prepare (double sampleRate) { processor.prepareToPlay (sampleRate, 512); }
    void reset() { processor.reset(); }
    void requestFlush() { processor.flushRequest.store (true); }
    bool isFlushPending() const { return processor.flushRequest.load(); }
    float inputLevel() const { return processor.inputLevel.load(); }

    void process (juce::AudioBuffer<float>& buffer)
    {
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

template <typename UnderTest>
void run (const Scenario& scenario)
{
    UnderTest subject;
    ASSERT_TRUE (subject.useChannels (scenario.channels));

    ReferenceRenderer reference;
    subject.prepare (scenario.sampleRate);
    reference.prepare (static_cast<float> (scenario.sampleRate), subject.read());

    int seed = 10;
    int stepIndex = 0;
    bool referenceFlush = false;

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

        auto input = Signals::noise (2, step.samples, ++seed);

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
            referenceFlush = true;
        }

        subject.process (fromSubject);
        reference.process (fromReference, scenario.channels, subject.read(), referenceFlush);

        ASSERT_TRUE (Signals::identicalBits (fromSubject, fromReference, scenario.channels))
            << scenario.name << ", block " << stepIndex;
        ASSERT_EQ (subject.isFlushPending(), referenceFlush) << scenario.name << ", block " << stepIndex;

        if (step.samples > 0)
        {
            ASSERT_EQ (subject.inputLevel(), reference.level) << scenario.name << ", block " << stepIndex;
        }

        ++stepIndex;
    }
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

// The processor adds the host's side: parameters read from the tree, buses, the editor's flush request.
TEST (BitExactness, ProcessorRendersTheSameBitsAsThePlainPerSampleChain)
{
    const Scenario scenarios[] = {
        { "automation tour at 44.1 kHz", 44100.0, 2, automationTour() },
        { "automation tour on a mono bus", 48000.0, 1, automationTour() },
    };

    for (const auto& scenario : scenarios)
        run<ProcessorUnderTest> (scenario);
}
