#pragma once

#include "support/Signals.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

// What both benchmark programs share: the blocks, the peer, and the summary each prints.
namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;

/** Feeds consecutive blocks of a long noise recording, so every block sees new audio. */
class BlockSource
{
public:
    explicit BlockSource (int framesPerBlock = blockSize) : block (2, framesPerBlock) {}

    juce::AudioBuffer<float>& next()
    {
        const auto frames = block.getNumSamples();
        for (int channel = 0; channel < 2; ++channel)
            block.copyFrom (channel, 0, recording, channel, offset, frames);
        offset = (offset + frames) % (recording.getNumSamples() - frames);
        return block;
    }

private:
    juce::AudioBuffer<float> recording = Signals::noise (2, blockSize * 64, 7, 0.25f);
    juce::AudioBuffer<float> block;
    int offset = 0;
};

void reportPerFrame (benchmark::State& state, int framesPerBlock = blockSize)
{
    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * framesPerBlock);
    state.counters["frames"] = framesPerBlock;
}

/** The peer every figure is a ratio to: JUCE's own reverb on the same blocks. */
void juceReverb (benchmark::State& state)
{
    juce::Reverb reverb;
    reverb.setSampleRate (sampleRate);
    BlockSource source;

    for (auto _ : state)
    {
        auto& block = source.next();
        reverb.processStereo (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        benchmark::DoNotOptimize (block.getReadPointer (0));
    }

    reportPerFrame (state);
}

/** Prints each run as usual, then nanoseconds per stereo frame, the ratio to JUCE's reverb, and what a host block
    with resets costs against an ordinary one of the same rate and size. */
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);

        for (const auto& run : runs)
        {
            const auto frames = run.counters.find ("frames");
            if (run.run_type != Run::RT_Iteration || run.iterations == 0 || frames == run.counters.end())
                continue;

            const auto ns = run.real_accumulated_time * 1.0e9 / (static_cast<double> (run.iterations) * frames->second);
            nanosecondsPerFrame[run.benchmark_name()] = ns;

            if (run.run_name.function_name == "hostBlock")
                hostBlocks[run.run_name.args] = ns;
        }

        for (const auto& run : runs)
            if (const auto seconds = run.counters.find ("secondsToSleep"); seconds != run.counters.end())
                secondsToSleep[run.run_name.args] = seconds->second;
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto peer = nanosecondsPerFrame.find ("juceReverb/min_time:2.000");

        std::printf ("\n%-38s %12s %14s\n", "", "ns/frame", "x juce Reverb");
        for (const auto& [name, ns] : nanosecondsPerFrame)
        {
            const auto ratio = peer != nanosecondsPerFrame.end() ? ns / peer->second : 0.0;
            std::printf ("%-38s %12.1f %14.2f\n", name.c_str(), ns, ratio);
        }

        const auto ratio = [this] (const char* name, const char* of)
        {
            const auto a = nanosecondsPerFrame.find (name), b = nanosecondsPerFrame.find (of);
            if (a != nanosecondsPerFrame.end() && b != nanosecondsPerFrame.end())
                std::printf ("%-38s %20.3f\n", name, a->second / b->second);
        };

        std::printf ("\n%-38s %20s\n", "Asleep", "x all awake");
        ratio ("brevaneEngine/1/min_time:2.000", "brevaneEngine/0/min_time:2.000");
        ratio ("session/4/min_time:2.000", "session/16/min_time:2.000");

        // Arguments mode/full size and dreaming.
        std::printf ("\n%-38s %20s\n", "timeToSleep", "seconds");
        for (const auto& [args, seconds] : secondsToSleep)
            std::printf ("%-38s %20.2f\n", args.c_str(), seconds);

        // Arguments rate/frames/resets; resets 0 is the ordinary block.
        std::printf ("\n%-38s %20s\n", "hostBlock", "x ordinary block");
        for (const auto& [args, ns] : hostBlocks)
        {
            const auto ordinary = hostBlocks.find (args.substr (0, args.rfind ('/')) + "/0");
            if (ordinary != hostBlocks.end() && ordinary->first != args)
                std::printf ("%-38s %20.2f\n", args.c_str(), ns / ordinary->second);
        }
    }

private:
    std::map<std::string, double> nanosecondsPerFrame;
    std::map<std::string, double> hostBlocks;
    std::map<std::string, double> secondsToSleep;
};
} // namespace

BENCHMARK (juceReverb)->MinTime (2.0);

/** Runs the benchmarks registered in the program with the summary below. */
inline int runBenchmarks (int argc, char** argv)
{
    benchmark::Initialize (&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
