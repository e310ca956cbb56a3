#include "support/HostActions.h"
#include "support/Signals.h"

#include <benchmark/benchmark.h>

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

/** A timed host block, kept out of line so that instructions can be counted for the timed blocks alone:
    valgrind --tool=callgrind --toggle-collect='*timedBlock*'. */
[[gnu::noinline]] void
    timedBlock (BrevaneAudioProcessor& processor, juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
{
    processor.processBlock (block, midi);
    benchmark::DoNotOptimize (block.getReadPointer (0));
}

void reportPerFrame (benchmark::State& state, int framesPerBlock = blockSize)
{
    state.SetItemsProcessed (static_cast<int64_t> (state.iterations()) * framesPerBlock);
    state.counters["frames"] = framesPerBlock;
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
        timedBlock (processor, source.next(), midi);

    reportPerFrame (state);
}

void brevaneDefault (benchmark::State& state) { runBrevane (state, false); }
void brevaneHeavy (benchmark::State& state) { runBrevane (state, true); }

/** The headless engine alone, default parameters, fed noise (argument 0: the processor's figure less this one is
    the host adapter's), or silence once it has fallen asleep after a tail of noise (argument 1). */
void brevaneEngine (benchmark::State& state)
{
    const auto asleep = state.range (0) != 0;
    const auto parameters = defaultParameterValues();
    BrevaneEngine engine;
    engine.prepare (sampleRate, parameters);
    BlockSource source;
    auto silence = Signals::silence (2, blockSize);
    const juce::ScopedNoDenormals noDenormals; // as in a host's audio callback

    // The output replaces the input: silence is cleared again before every block.
    const auto process = [&] (juce::AudioBuffer<float>& block)
    {
        if (&block == &silence)
            silence.clear();

        engine.startBlock (parameters);
        engine.process (block.getWritePointer (0), block.getWritePointer (1), blockSize);
        return block.getReadPointer (0);
    };

    for (int block = 0; block < 200; ++block)
        process (source.next());

    while (asleep && ! engine.isAsleep())
        process (silence);

    for (auto _ : state)
        benchmark::DoNotOptimize (process (asleep ? silence : source.next()));

    reportPerFrame (state);
}

/** Sixteen instances at the defaults, a block each per iteration: as many as the argument are fed noise, the
    others silence, after a burst whose tail they have slept through. Per frame of the session. */
void session (benchmark::State& state)
{
    constexpr int instances = 16;
    const auto playing = static_cast<int> (state.range (0));
    std::vector<std::unique_ptr<BrevaneAudioProcessor>> processors;
    BlockSource source;
    auto silence = Signals::silence (2, blockSize);
    juce::MidiBuffer midi;

    for (int i = 0; i < instances; ++i)
    {
        processors.push_back (std::make_unique<BrevaneAudioProcessor>());
        processors.back()->prepareToPlay (sampleRate, blockSize);

        for (int block = 0; block < 100; ++block)
            processors.back()->processBlock (source.next(), midi);
    }

    // Long enough for the default hall to fall asleep.
    for (int block = 0; block < static_cast<int> (sampleRate * 12.0) / blockSize; ++block)
        for (int i = playing; i < instances; ++i)
        {
            silence.clear();
            processors[static_cast<size_t> (i)]->processBlock (silence, midi);
        }

    for (auto _ : state)
    {
        for (int i = 0; i < instances; ++i)
        {
            auto& block = i < playing ? source.next() : silence;
            if (i >= playing)
                silence.clear();
            timedBlock (*processors[static_cast<size_t> (i)], block, midi);
        }
    }

    reportPerFrame (state);
}

/** Seconds from the end of half a second of full-scale noise until the engine falls asleep, in a mode (first
    argument) at the defaults or at full size dreaming (second argument 1); rendered once, not timed. */
void timeToSleep (benchmark::State& state)
{
    auto parameters = defaultParameterValues();
    parameters.reverbMode = static_cast<float> (state.range (0));
    if (state.range (1) != 0)
    {
        parameters.size = 1.0f;
        parameters.dream = 1.0f;
    }

    auto seconds = 0.0;

    for (auto _ : state)
    {
        BrevaneEngine engine;
        engine.prepare (sampleRate, parameters);
        const juce::ScopedNoDenormals noDenormals;
        auto burst = Signals::noise (2, static_cast<int> (sampleRate / 2), 3, 1.0f);
        engine.startBlock (parameters);
        engine.process (burst.getWritePointer (0), burst.getWritePointer (1), burst.getNumSamples());

        auto frames = 0;
        auto silence = Signals::silence (2, BrevaneEngine::maxRunLength);

        for (; ! engine.isAsleep(); frames += silence.getNumSamples())
        {
            silence.clear();
            engine.startBlock (parameters);
            engine.process (silence.getWritePointer (0), silence.getWritePointer (1), silence.getNumSamples());
        }

        seconds = frames / sampleRate;
    }

    state.counters["secondsToSleep"] = seconds;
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

/** One host block at a rate and block size (the first two arguments). The third says when the editor's reset
    button is pressed: 0 never; 1 before every block, so that each one both flushes and follows a flush, the worst
    case; 2 every half second, so that every block runs while the memories are still being written through after
    a flush. */
void hostBlock (benchmark::State& state)
{
    const auto rate = static_cast<double> (state.range (0));
    const auto frames = static_cast<int> (state.range (1));
    const auto resets = state.range (2);
    const auto blocksBetweenResets = resets == 2 ? static_cast<int> (rate / 2.0) / frames : 1;

    BrevaneAudioProcessor processor;
    processor.prepareToPlay (rate, frames);
    BlockSource source (frames);
    juce::MidiBuffer midi;

    // A second of noise: a full tail in every memory.
    for (int block = 0; block < static_cast<int> (rate) / frames; ++block)
        processor.processBlock (source.next(), midi);

    auto blocks = 0;

    for (auto _ : state)
    {
        auto& block = source.next();
        processor.flushRequest.store (resets != 0 && blocks++ % blocksBetweenResets == 0);
        timedBlock (processor, block, midi);
    }

    reportPerFrame (state, frames);
}

/** The host's reset, at the rate in the argument, between blocks of a full tail. */
void hostReset (benchmark::State& state)
{
    const auto rate = static_cast<double> (state.range (0));
    BrevaneAudioProcessor processor;
    processor.prepareToPlay (rate, blockSize);
    BlockSource source;
    juce::MidiBuffer midi;

    for (int block = 0; block < static_cast<int> (rate) / blockSize; ++block)
        processor.processBlock (source.next(), midi);

    for (auto _ : state)
        processor.reset();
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

BENCHMARK (brevaneDefault)->MinTime (2.0);
BENCHMARK (brevaneHeavy)->MinTime (2.0);
BENCHMARK (brevaneEngine)->Arg (0)->Arg (1)->MinTime (2.0);
BENCHMARK (session)->Arg (16)->Arg (4)->MinTime (2.0)->Unit (benchmark::kMicrosecond);
BENCHMARK (timeToSleep)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond);
BENCHMARK (juceReverb)->MinTime (2.0);
BENCHMARK (hostBlock)
    ->Args ({ 192000, 64, 0 })
    ->Args ({ 192000, 64, 1 })
    ->Args ({ 192000, 64, 2 })
    ->Args ({ 48000, 32, 0 })
    ->Args ({ 48000, 32, 1 })
    ->Args ({ 48000, 32, 2 })
    ->MinTime (1.0);
BENCHMARK (hostReset)->Arg (48000)->Arg (192000)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
