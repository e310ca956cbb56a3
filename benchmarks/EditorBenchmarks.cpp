#include "support/EditorParts.h"
#include "support/MessagePump.h"
#include "support/PaintCounter.h"
#include "support/TemporaryHome.h"
#include "ui/PluginEditor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <thread>

// Last: Xlib's macros would break the headers above.
#include <X11/Xlib.h>

namespace
{
// A headless display may refuse requests a desktop would grant, such as window manager hints.
int ignoreXError (Display*, XErrorEvent*) { return 0; }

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

/** One repaint of the default window's pad into a software image, as a refresh asks for it; the argument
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

/** One second of the default window open on the desktop with the message loop running, as a host runs it. The
    argument says what the input level does: 0 rests where a silent input leaves it, 1 moves as with music playing.
    Reports the whole process's CPU time as a share of one core ("coreShare", JUCE's own timers included) and how
    often the pad was painted ("padPaintsPerSecond"). Needs a display; run it under a virtual one. */
void openWindow (benchmark::State& state)
{
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        state.SkipWithError ("no display");
        return;
    }

    BrevaneAudioProcessor processor;
    processor.inputLevel = -96.0f;
    BrevaneAudioProcessorEditor editor (processor);
    editor.addToDesktop (0);
    editor.setVisible (true);
    auto& centreSquare = *EditorTest::EditorChildren (editor).centreSquare;
    PaintCounter pad (centreSquare, centreSquare.getLocalBounds());
    // The first picture and the stored choices the window applies asynchronously are not part of the idle cost.
    pumpMessages (500);

    std::atomic<bool> playing { state.range (0) != 0 };
    std::thread audio (
        [&]
        {
            // A level published every block of 256 samples at 48 kHz, swinging between -70 and -10 dB.
            for (auto block = 0; playing.load(); ++block)
            {
                processor.inputLevel = -40.0f + 30.0f * std::sin (static_cast<float> (block) * 0.05f);
                std::this_thread::sleep_for (std::chrono::microseconds (5333));
            }
        });

    pad.paints = 0;
    const auto cpuStart = std::clock();
    const auto start = std::chrono::steady_clock::now();

    // Waits for each message as a host's loop does; the test helper's polling would cost more than the window.
    for (auto _ : state)
        for (const auto end = juce::Time::getMillisecondCounter() + 1000; juce::Time::getMillisecondCounter() < end;)
            juce::dispatchNextMessageOnSystemQueue (false);

    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    const auto cpuSeconds = static_cast<double> (std::clock() - cpuStart) / CLOCKS_PER_SEC;
    playing = false;
    audio.join();
    editor.removeFromDesktop();

    state.counters["coreShare"] = cpuSeconds / elapsed.count();
    state.counters["padPaintsPerSecond"] = pad.paints / elapsed.count();
}
} // namespace

BENCHMARK (padRepaint)->Arg (-90)->Arg (-20)->Arg (0)->Unit (benchmark::kMicrosecond);
BENCHMARK (windowRepaint)->Unit (benchmark::kMicrosecond);
BENCHMARK (openWindow)->Arg (0)->Arg (1)->Iterations (5)->UseRealTime()->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);

    // The editor stores its width in the user's preferences: keep the real user's file out of it.
    const TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize (&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
