#include "support/BitExactTours.h"
#include "support/HostActions.h"

using namespace BitExactTours;

namespace
{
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

    /** The processor's engine is not in view: its tours never fall silent for long, and a sleep would show as a
        difference from the reference. */
    void process (juce::AudioBuffer<float>& buffer, const std::vector<int>& flushesAfter, std::vector<int>&)
    {
        ASSERT_TRUE (flushesAfter.empty()) << "a host cannot time a flush within a block";
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

private:
    BrevaneAudioProcessor processor;
};
} // namespace

// The processor adds the host's side: parameters read from the tree, buses, the editor's flush request.
TEST (BitExactness, ProcessorRendersTheSameBitsAsThePlainPerSampleChain)
{
    const Scenario scenarios[] = {
        { "automation tour at 44.1 kHz", 44100.0, 2, automationTour() },
        { "automation tour on a mono bus", 48000.0, 1, automationTour() },
        { "flush requests at 48 kHz", 48000.0, 2, flushRequestTour (48000.0) },
        { "flush requests at 192 kHz", 192000.0, 2, flushRequestTour (192000.0) },
    };

    for (const auto& scenario : scenarios)
        run<ProcessorUnderTest> (scenario);
}
