#include "support/EditorTestSupport.h"
#include "support/Signals.h"

#include <thread>

// Built with ThreadSanitizer, this test fails on any data race between the threads a host runs the plug-in on.
using namespace EditorTest;

namespace
{
/** What JUCE's plug-in wrappers do around each block: hold the callback lock and leave a suspended processor
    alone, which is how reset() keeps the audio thread out while it flushes. */
void processAsAWrapperDoes (BrevaneAudioProcessor& processor, juce::AudioBuffer<float>& buffer)
{
    juce::MidiBuffer midi;
    const juce::ScopedLock lock (processor.getCallbackLock());

    if (processor.isSuspended())
        buffer.clear();
    else
        processor.processBlock (buffer, midi);
}

bool isFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;

    return true;
}

/** Runs a loop on a thread of its own until stopped, counting its rounds. */
class Worker
{
public:
    template <typename Body>
    explicit Worker (Body body)
        : thread (
            [this, body]() mutable
            {
                while (! stopped.load())
                {
                    body();
                    rounds.fetch_add (1);
                    // Real host threads come and go; this leaves the other threads the CPU now and then.
                    std::this_thread::sleep_for (std::chrono::microseconds (500));
                }
            })
    {
    }

    ~Worker() { stop(); }

    int stop()
    {
        stopped.store (true);

        if (thread.joinable())
            thread.join();

        return rounds.load();
    }

private:
    std::atomic<bool> stopped { false };
    std::atomic<int> rounds { 0 };
    std::thread thread;
};
} // namespace

TEST (ThreadSafety, AudioAutomationTailQueriesAndTheEditorRunAtOnce)
{
    const TemporaryHome home;
    BrevaneAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);

    std::atomic<bool> outputFinite { true };
    std::atomic<bool> tailsValid { true };
    auto seed = 0;

    Worker audio (
        [&]
        {
            auto block = Signals::noise (2, 512, ++seed);
            processAsAWrapperDoes (processor, block);
            if (! isFinite (block))
                outputFinite.store (false);
        });

    juce::Random random (7);
    Worker automation (
        [&]
        {
            for (auto* parameter : processor.getParameters())
            {
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost (random.nextFloat());
                parameter->endChangeGesture();
            }
        });

    Worker tailQueries (
        [&]
        {
            const auto tail = processor.getTailLengthSeconds();
            if (! (std::isfinite (tail) && tail > 0.0))
                tailsValid.store (false);
        });

    constexpr auto rounds = 8;
    const auto numThemes = static_cast<int> (processor.themes.getThemes().size());

    for (int round = 0; round < rounds; ++round)
    {
        juce::MemoryBlock state;
        processor.getStateInformation (state);
        processor.setStateInformation (state.getData(), static_cast<int> (state.getSize()));

        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        const OnDesktop window (*editor);
        const EditorChildren children (*editor);
        ASSERT_TRUE (children.complete());
        const SettingsChildren settings (*children.settingsPanel);
        ASSERT_TRUE (settings.complete());

        settings.themeBox->setSelectedId (1 + (round * 4) % numThemes, juce::sendNotificationSync);
        children.resetButton->triggerClick();
        // Repaints, the pad's timer, the attachments following the automation and the click all happen here.
        pumpMessages (60);
        EXPECT_EQ (processor.themes.getSelectedIndex(), (round * 4) % numThemes);

        // A host resets between playbacks while the audio thread keeps calling.
        processor.reset();
    }

    const auto tailRounds = tailQueries.stop();
    const auto automationRounds = automation.stop();
    const auto audioRounds = audio.stop();

    EXPECT_GT (audioRounds, 0);
    EXPECT_GT (automationRounds, 0);
    EXPECT_GT (tailRounds, 0);
    EXPECT_TRUE (outputFinite.load());
    EXPECT_TRUE (tailsValid.load());

    // A reset still pending is taken by the next block.
    auto block = Signals::noise (2, 512, 99);
    processAsAWrapperDoes (processor, block);
    EXPECT_FALSE (processor.flushRequest.load());
    EXPECT_TRUE (isFinite (block));
}
