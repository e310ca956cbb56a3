#include "support/HostActions.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Feeds consecutive 512-frame slices of a long noise recording, so every block sees new audio. */
class BlockSource
{
public:
    juce::AudioBuffer<float>& next()
    {
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, recording, channel, offset, blockSize);
        offset = (offset + blockSize) % recording.getNumSamples();
        return block;
    }

private:
    juce::AudioBuffer<float> recording = Signals::noise (2, blockSize * 64, 7, 0.25f);
    juce::AudioBuffer<float> block { 2, blockSize };
    int offset = 0;
};

void reportPerFrame (benchmark::State& state)
{
    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * blockSize);
}

void runBrevane (benchmark::State& state, bool heavy)
{
    BrevaneAudioProcessor processor;

    if (heavy)
    {
        setRaw (processor, ParamIDs::reverbMode, 1.0f);
        setRaw (processor, ParamIDs::dream, 1.0f);
        setRaw (processor, ParamIDs::size, 1.0f);
        setRaw (processor, ParamIDs::x, 1.0f);
        setRaw (processor, ParamIDs::y, 0.0f);
    }

    processor.prepareToPlay (sampleRate, blockSize);
    BlockSource source;
    juce::MidiBuffer midi;

    // Past the smoothers' ramps and into a full tail before timing.
    for (int block = 0; block < 200; ++block)
        processor.processBlock (source.next(), midi);

    for (auto _ : state)
    {
        auto& block = source.next();
        processor.processBlock (block, midi);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportPerFrame (state);
}

void brevaneDefault (benchmark::State& state) { runBrevane (state, false); }
void brevaneHeavy (benchmark::State& state) { runBrevane (state, true); }

/** The headless engine alone, default parameters: the processor's figure less this one is the host adapter's. */
void brevaneEngine (benchmark::State& state)
{
    const BrevaneEngine::Parameters parameters;
    BrevaneEngine engine;
    engine.prepare (sampleRate, parameters);
    BlockSource source;
    const juce::ScopedNoDenormals noDenormals; // as in a host's audio callback

    const auto process = [&]
    {
        auto& block = source.next();
        engine.startBlock (parameters);
        engine.process (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        return block.getReadPointer (0);
    };

    for (int block = 0; block < 200; ++block)
        process();

    for (auto _ : state)
        benchmark::DoNotOptimize (process());

    reportPerFrame (state);
}

void juceReverb (benchmark::State& state)
{
    juce::dsp::Reverb reverb;
    reverb.prepare ({ sampleRate, static_cast<juce::uint32> (blockSize), 2 });
    BlockSource source;

    for (auto _ : state)
    {
        auto& block = source.next();
        juce::dsp::AudioBlock<float> audio (block);
        reverb.process (juce::dsp::ProcessContextReplacing<float> (audio));
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportPerFrame (state);
}

/** Prints each run as usual, then nanoseconds per stereo frame, real-time factor and the ratio to JUCE. */
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanosecondsPerFrame[run.run_name.function_name] =
                    run.real_accumulated_time * 1.0e9 / (static_cast<double> (run.iterations) * blockSize);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto peer = nanosecondsPerFrame.find ("juceReverb");

        std::printf ("\n%-16s %12s %16s %14s\n", "", "ns/frame", "real-time factor", "x juce Reverb");
        for (const auto& [name, ns] : nanosecondsPerFrame)
        {
            const auto ratio = peer != nanosecondsPerFrame.end() ? ns / peer->second : 0.0;
            std::printf ("%-16s %12.1f %16.0f %14.2f\n", name.c_str(), ns, 1.0e9 / (ns * sampleRate), ratio);
        }
    }

private:
    std::map<std::string, double> nanosecondsPerFrame;
};
} // namespace

BENCHMARK (brevaneDefault)->MinTime (2.0);
BENCHMARK (brevaneHeavy)->MinTime (2.0);
BENCHMARK (brevaneEngine)->MinTime (2.0);
BENCHMARK (juceReverb)->MinTime (2.0);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
