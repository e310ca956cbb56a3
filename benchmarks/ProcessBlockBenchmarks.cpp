#include "BenchmarkSupport.h"
#include "support/HostActions.h"

namespace
{
/** A timed host block, kept out of line so that instructions can be counted for the timed blocks alone:
    valgrind --tool=callgrind --toggle-collect='*timedBlock*'. */
[[gnu::noinline]] void
    timedBlock (BrevaneAudioProcessor& processor, juce::AudioBuffer<float>& block, juce::MidiBuffer& midi)
{
    processor.processBlock (block, midi);
    benchmark::DoNotOptimize (block.getReadPointer (0));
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

} // namespace

BENCHMARK (brevaneDefault)->MinTime (2.0);
BENCHMARK (brevaneHeavy)->MinTime (2.0);
BENCHMARK (session)->Arg (16)->Arg (4)->MinTime (2.0)->Unit (benchmark::kMicrosecond);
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
    return runBenchmarks (argc, argv);
}
