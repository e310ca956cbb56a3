/*
 * Puts BrevaneEngine behind the host's interface. The constructor builds the parameters from the
 * table. RawValues then binds each row's atomic raw value to its engine field, so each block and
 * each tail-length query copies all of them into one BrevaneEngine::Parameters without a lookup.
 * processBlock first restates refused values through the value guards. It then feeds the engine in
 * bounded runs, honours the editor's flush request at a sample boundary and publishes the input
 * level. State goes through PluginState together with the chosen preset's mark.
 */
#include "PluginProcessor.h"
#include "PluginState.h"
#include "ui/PluginEditor.h"
#include "ui/Themes.h"

//==============================================================================
BrevaneAudioProcessor::BrevaneAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, PluginState::treeType, createParameterLayout()),
      themes (Themes::makeThemes())
{
    // The guards are collected once here, so processBlock walks them without casting.
    for (auto* parameter : getParameters())
        if (auto* guard = dynamic_cast<VH::ValueGuard*> (parameter))
            valueGuards.push_back (guard);
}

BrevaneAudioProcessor::~BrevaneAudioProcessor() {}

//==============================================================================
const juce::String BrevaneAudioProcessor::getName() const { return JucePlugin_Name; }
bool BrevaneAudioProcessor::acceptsMidi() const { return false; }
bool BrevaneAudioProcessor::producesMidi() const { return false; }
bool BrevaneAudioProcessor::isMidiEffect() const { return false; }
double BrevaneAudioProcessor::getTailLengthSeconds() const
{
    // Read from the parameters rather than the engine, so any thread may ask at any time.
    const auto values = raw.load();
    // The mode value is truncated to an index, and any nonzero dream value counts as on.
    return Reverb::tailLengthSeconds (static_cast<int> (values.reverbMode), values.dream != 0.0f);
}

bool BrevaneAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* BrevaneAudioProcessor::createEditor() { return new BrevaneAudioProcessorEditor (*this); }

int BrevaneAudioProcessor::getNumPrograms() { return 1; }
int BrevaneAudioProcessor::getCurrentProgram() { return 0; }
void BrevaneAudioProcessor::setCurrentProgram (int) {}

// VST3 validators reject a program without a name.
const juce::String BrevaneAudioProcessor::getProgramName (int) { return "Default"; }

void BrevaneAudioProcessor::changeProgramName (int, const juce::String&) {}

//==============================================================================
void BrevaneAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    PluginState::save (parameters, destData, chosenPreset.mark());
}

void BrevaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The chosen preset is restored only when PluginState::restore yields one.
    if (const auto preset = PluginState::restore (parameters, data, sizeInBytes))
        chosenPreset.restore (*preset);
}

//==============================================================================
bool BrevaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    // Only mono or stereo is taken, with the input matching the output, so mono in and stereo out
    // is refused.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
BrevaneAudioProcessor::RawValues::RawValues (juce::AudioProcessorValueTreeState& tree)
{
    // Binding k serves table row k. This runs after parameters is built, because raw is declared
    // after it in the class.
    for (size_t k = 0; k < bindings.size(); ++k)
        bindings[k] = { tree.getRawParameterValue (parameterTable[k].id), parameterTable[k].field };
}

BrevaneEngine::Parameters BrevaneAudioProcessor::RawValues::load() const noexcept
{
    BrevaneEngine::Parameters loaded {};

    for (const auto& [value, field] : bindings)
        loaded.*field = value->load();

    return loaded;
}

void BrevaneAudioProcessor::prepareToPlay (double sampleRate, int) { engine.prepare (sampleRate, raw.load()); }

// Silencing takes no time whatever the memories' length, so no block waits on the callback lock for long, even
// when a host resets from its audio thread.
void BrevaneAudioProcessor::flushReverb()
{
    // suspendProcessing takes the callback lock, so the flush never overlaps a running
    // processBlock.
    suspendProcessing (true);
    engine.flush();
    suspendProcessing (false);
}

void BrevaneAudioProcessor::releaseResources() { flushReverb(); }

void BrevaneAudioProcessor::reset() { flushReverb(); }

void BrevaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    for (auto* guard : valueGuards)
        guard->restateIfRefused();

    if (! engine.isPrepared())
        return;

    juce::ScopedNoDenormals noDenormals;

    // Output channels beyond the inputs carry no input, so they are cleared to silence before the
    // engine runs.
    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    // The block's parameters reach the engine before the no-output return below.
    engine.startBlock (raw.load());

    if (getTotalNumOutputChannels() == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    // With one output channel, right aliases left, so the engine processes the single channel as
    // both sides.
    auto* right = getTotalNumOutputChannels() >= 2 ? buffer.getWritePointer (1) : left;
    const auto numSamples = buffer.getNumSamples();

    for (auto start = 0; start < numSamples;)
    {
        // A flush request is honoured at the end of a sample: one found waiting lets a single sample through first.
        const auto flushing = flushRequest.load();
        // Runs are capped at the engine's maximum: with a limit of 64, a 100-sample block goes as
        // runs of 64 and 36.
        const auto length = flushing ? 1 : std::min (numSamples - start, BrevaneEngine::maxRunLength);
        engine.process (left + start, right + start, length);

        if (flushing)
        {
            engine.flush();
            // The request is cleared only after the flush, so the editor sees it pending until the
            // memories are silent.
            flushRequest.store (false);
        }

        start += length;
    }

    // An empty block leaves the last published level in place.
    if (numSamples > 0)
        inputLevel.store (engine.getInputLevel());
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new BrevaneAudioProcessor(); }
