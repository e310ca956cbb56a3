#include "support/TemporaryHome.h"
#include "ui/PluginEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace
{
// One frame at the fastest refresh rate the settings offer.
constexpr double secondsPer144HzFrame = 1.0 / 144.0;

/** Runs one repaint per iteration and reports its time as a share of a 144 Hz frame ("frameShare144Hz": 0.1 is a
    tenth of a frame). */
template <typename Repaint>
void measureFrames (benchmark::State& state, Repaint&& repaint)
{
    const auto start = std::chrono::steady_clock::now();

    for (auto _ : state)
        repaint();

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["frameShare144Hz"] =
        elapsed.count() / static_cast<double> (state.iterations()) / secondsPer144HzFrame;
}

/** One repaint of the default window's pad into a software image, as the refresh timer asks for it; the argument
    is the input level in dB (the rings grow with it). */
void padRepaint (benchmark::State& state)
{
    BrevaneAudioProcessor processor;
    processor.inputLevel = static_cast<float> (state.range (0));
    CentreSquare pad (*processor.parameters.getParameter (ParamIDs::x),
                      *processor.parameters.getParameter (ParamIDs::y), processor.inputLevel, processor.themes);
    pad.setSize (400, 376);

    juce::Image image (juce::Image::ARGB, pad.getWidth(), pad.getHeight(), true, juce::SoftwareImageType());

    measureFrames (state,
                   [&]
                   {
                       juce::Graphics g (image);
                       g.fillAll (processor.themes.getCurrentTheme().colours.background);
                       pad.paintEntireComponent (g, false);
                       benchmark::DoNotOptimize (image.getPixelData());
                   });
}

/** The peer: a repaint of the whole default window, which happens on resizing or when a value text changes. */
void windowRepaint (benchmark::State& state)
{
    BrevaneAudioProcessor processor;
    BrevaneAudioProcessorEditor editor (processor);

    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true, juce::SoftwareImageType());

    measureFrames (state,
                   [&]
                   {
                       juce::Graphics g (image);
                       editor.paintEntireComponent (g, false);
                       benchmark::DoNotOptimize (image.getPixelData());
                   });
}
} // namespace

BENCHMARK (padRepaint)->Arg (-90)->Arg (-20)->Arg (0)->Unit (benchmark::kMicrosecond);
BENCHMARK (windowRepaint)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    // The editor stores its width in the user's preferences: keep the real user's file out of it.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
