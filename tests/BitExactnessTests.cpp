#include "PluginProcessor.h"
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

ReferenceRenderer::Parameters readParameters (BrevaneAudioProcessor& processor)
{
    const auto get = [&] (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); };
    ReferenceRenderer::Parameters p;
    p.x = get (ParamIDs::x);
    p.y = get (ParamIDs::y);
    p.rvrb = get (ParamIDs::rvrb);
    p.damp = get (ParamIDs::damp);
    p.clean = get (ParamIDs::clean);
    p.size = get (ParamIDs::size);
    p.reverbMode = get (ParamIDs::reverbMode);
    p.mix = get (ParamIDs::mix);
    p.output = get (ParamIDs::output);
    p.bypassAll = get (ParamIDs::bypassAll);
    p.dream = get (ParamIDs::dream);
    return p;
}

void setRaw (BrevaneAudioProcessor& processor, const char* id, float raw)
{
    auto* parameter = processor.parameters.getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (raw));
}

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

void run (const Scenario& scenario)
{
    BrevaneAudioProcessor processor;

    if (scenario.channels == 1)
    {
        juce::AudioProcessor::BusesLayout mono;
        mono.inputBuses.add (juce::AudioChannelSet::mono());
        mono.outputBuses.add (juce::AudioChannelSet::mono());
        ASSERT_TRUE (processor.setBusesLayout (mono));
    }

    ReferenceRenderer reference;
    processor.prepareToPlay (scenario.sampleRate, 512);
    reference.prepare (static_cast<float> (scenario.sampleRate), readParameters (processor));

    juce::MidiBuffer midi;
    int seed = 10;
    int stepIndex = 0;

    for (const auto& step : scenario.steps)
    {
        for (const auto& change : step.changes)
            setRaw (processor, change.id, change.raw);

        if (step.prepareAt > 0.0)
        {
            const auto rate = scenario.sampleRate * step.prepareAt;
            processor.prepareToPlay (rate, 512);
            reference.prepare (static_cast<float> (rate), readParameters (processor));
        }

        if (step.reset)
        {
            processor.reset();
            reference.flush();
        }

        auto input = Signals::noise (2, step.samples, ++seed);

        if (step.nonFiniteInput && step.samples > 3)
        {
            input.setSample (0, 1, std::numeric_limits<float>::quiet_NaN());
            input.setSample (1, 2, std::numeric_limits<float>::infinity());
            input.setSample (0, 3, -std::numeric_limits<float>::infinity());
        }

        auto fromProcessor = input;
        auto fromReference = input;

        bool referenceFlush = step.flushRequest;
        processor.flushRequest.store (step.flushRequest);
        processor.processBlock (fromProcessor, midi);
        reference.process (fromReference, scenario.channels, readParameters (processor), referenceFlush);

        ASSERT_TRUE (Signals::identicalBits (fromProcessor, fromReference, scenario.channels))
            << scenario.name << ", block " << stepIndex;
        ASSERT_EQ (processor.flushRequest.load(), referenceFlush) << scenario.name << ", block " << stepIndex;

        if (step.samples > 0)
        {
            ASSERT_EQ (processor.inputLevel.load(), reference.level) << scenario.name << ", block " << stepIndex;
        }

        ++stepIndex;
    }
}
} // namespace

TEST (BitExactness, ProcessorRendersTheSameBitsAsThePlainPerSampleChain)
{
    const Scenario scenarios[] = {
        { "defaults at 48 kHz", 48000.0, 2, steadyBlocks (40) },
        { "automation tour at 44.1 kHz", 44100.0, 2, automationTour() },
        { "automation tour on a mono bus", 48000.0, 1, automationTour() },
        { "automation tour at 96 kHz", 96000.0, 2, automationTour() },
        { "automation tour at 8 kHz", 8000.0, 2, automationTour() },
    };

    for (const auto& scenario : scenarios)
        run (scenario);
}
