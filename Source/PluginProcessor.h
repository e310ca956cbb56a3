#pragma once

#include "Parameters.h"
#include "engine/BrevaneEngine.h"
#include "presets/ChosenPreset.h"

#include <JuceHeader.h>

/** The plug-in as the host sees it: parameters, state, buses, identity and the editor. Each block it reads the
    parameters once and hands them, with the audio, to the engine. */
class BrevaneAudioProcessor : public juce::AudioProcessor
{
public:
    BrevaneAudioProcessor();
    ~BrevaneAudioProcessor() override;

    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorValueTreeState parameters;

    /** The colour themes and the one chosen; kept here, so a reopened window shows the same. */
    VH::ThemeList themes;

    /** The preset last chosen in the window; kept here, so the project's state names it. */
    ChosenPreset chosenPreset { *this };

    /** Level of the input's mono sum in dB, for the editor's pad. */
    std::atomic<float> inputLevel { -90.0f };
    /** Raised by the editor's reset button, consumed by the audio thread. */
    std::atomic<bool> flushRequest { false };

private:
    void flushReverb();

    /** The parameters' raw values, resolved once so blocks read them without a lookup. */
    class RawValues
    {
    public:
        explicit RawValues (juce::AudioProcessorValueTreeState& tree);

        BrevaneEngine::Parameters load() const noexcept;

    private:
        struct Binding
        {
            const std::atomic<float>* value;
            float BrevaneEngine::Parameters::*field;
        };

        std::array<Binding, std::size (parameterTable)> bindings {};
    };

    RawValues raw { parameters };
    std::vector<VH::ValueGuard*> valueGuards;
    BrevaneEngine engine;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevaneAudioProcessor)
};
