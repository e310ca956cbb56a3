#include "BenchmarkSupport.h"
#include "engine/BrevaneEngine.h"

namespace
{
/** The headless engine alone, default parameters, fed noise (argument 0: the processor's figure less this one is
    the host adapter's), or silence once it has fallen asleep after a tail of noise (argument 1). */
void brevaneEngine (benchmark::State& state)
{
    const auto asleep = state.range (0) != 0;
    const BrevaneEngine::Parameters parameters;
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

/** Seconds from the end of half a second of full-scale noise until the engine falls asleep, in a mode (first
    argument) at the defaults or at full size dreaming (second argument 1); rendered once, not timed. */
void timeToSleep (benchmark::State& state)
{
    BrevaneEngine::Parameters parameters;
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

} // namespace

BENCHMARK (brevaneEngine)->Arg (0)->Arg (1)->MinTime (2.0);
BENCHMARK (timeToSleep)->ArgsProduct ({ { 0, 1, 2 }, { 0, 1 } })->Iterations (1)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv) { return runBenchmarks (argc, argv); }
