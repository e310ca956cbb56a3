#include "PluginProcessor.h"
#include "ui/PluginEditor.h"
#include "ui/Themes.h"

namespace
{
constexpr auto stateType = "Params";
constexpr auto parameterElement = "PARAM";
constexpr auto idAttribute = "id";
constexpr auto valueAttribute = "value";

/** Reads JUCE's binary XML wrapper: magic "VC2!", a 32-bit text length, the UTF-8 text. */
std::unique_ptr<juce::XmlElement> parseStateBlock (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magic = 0x21324356;
    constexpr int headerSize = 8;

    if (data == nullptr || sizeInBytes <= headerSize)
        return nullptr;

    const auto* bytes = static_cast<const char*> (data);

    if (juce::ByteOrder::littleEndianInt (bytes) != magic)
        return nullptr;

    const auto textLength = static_cast<juce::int32> (juce::ByteOrder::littleEndianInt (bytes + 4));

    // A text longer than the data is a truncated block; JUCE's lenient parser could still read
    // part of it, so it is refused as a whole.
    if (textLength <= 0 || textLength > sizeInBytes - headerSize)
        return nullptr;

    return juce::XmlDocument::parse (juce::String::fromUTF8 (bytes + headerSize, textLength));
}

/** A stored value as a number, or nothing when it is missing or not a finite number. */
std::optional<float> readStoredValue (const juce::XmlElement& element)
{
    if (! element.hasAttribute (valueAttribute))
        return std::nullopt;

    const auto value = static_cast<float> (element.getDoubleAttribute (valueAttribute));

    if (! std::isfinite (value))
        return std::nullopt;

    return value;
}
} // namespace

//==============================================================================
BrevaneAudioProcessor::BrevaneAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, stateType, createParamLayout()),
      themes (Themes::makeThemes())
{
}

BrevaneAudioProcessor::~BrevaneAudioProcessor() {}

juce::AudioProcessorValueTreeState::ParameterLayout BrevaneAudioProcessor::createParamLayout()
{
    using namespace VH::ParamTypes;

    const juce::NormalisableRange<float> unitRange (0.0f, 1.0f, 0.0000001f);
    const juce::NormalisableRange<float> bipolarRange (-1.0f, 1.0f, 0.0000001f);

    const GenericRange::Options percentOptions { 0, true, true, "%", {}, {} };
    const GenericRange::Options decibelOptions { 1, true, true, " dB", {}, {} };

    const auto id = [] (const char* parameterID) { return juce::ParameterID (parameterID, 0); };

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> list;
    list.push_back (
        std::make_unique<LinearRange> (id (ParamIDs::x), "X", unitRange, 0.5f, percentOptions, -100.0f, 100.0f));
    list.push_back (
        std::make_unique<LinearRange> (id (ParamIDs::y), "Y", unitRange, 0.5f, percentOptions, -100.0f, 100.0f));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::rvrb), "Reverb", unitRange, 0.5f));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::damp), "Dampen", unitRange, 0.0f));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::clean), "Clean", unitRange, 0.0f));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::size), "Size", unitRange, 0.5f));
    list.push_back (std::make_unique<OptionInt> (id (ParamIDs::reverbMode), "Reverb Mode", 0, 2, 0,
                                                 juce::StringArray { "Hall", "Stadium", "Room" }));
    list.push_back (std::make_unique<Precentage> (id (ParamIDs::mix), "Mix", unitRange, 1.0f));
    list.push_back (std::make_unique<LinearRange> (id (ParamIDs::output), "Output", bipolarRange, 0.0f, decibelOptions,
                                                   -24.0f, 24.0f));
    list.push_back (std::make_unique<Switch> (id (ParamIDs::bypassAll), "Bypass All", false));
    list.push_back (std::make_unique<Switch> (id (ParamIDs::dream), "Dream", false));

    return { list.begin(), list.end() };
}

//==============================================================================
const juce::String BrevaneAudioProcessor::getName() const { return JucePlugin_Name; }
bool BrevaneAudioProcessor::acceptsMidi() const { return false; }
bool BrevaneAudioProcessor::producesMidi() const { return false; }
bool BrevaneAudioProcessor::isMidiEffect() const { return false; }
double BrevaneAudioProcessor::getTailLengthSeconds() const
{
    // Read from the parameters rather than the engine, so any thread may ask at any time.
    return Reverb::tailLengthSeconds (static_cast<int> (raw.reverbMode->load()), raw.dream->load() != 0.0f);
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
    if (const auto xml = parameters.copyState().createXml())
        copyXmlToBinary (*xml, destData);
}

void BrevaneAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateType))
        return;

    // Built by hand rather than by JUCE's restore, whose handling of missing and invalid values
    // differs between JUCE versions: every parameter ends up with exactly one finite value.
    juce::ValueTree restored (stateType);

    for (const auto* element : xml->getChildWithTagNameIterator (parameterElement))
    {
        const auto id = element->getStringAttribute (idAttribute);
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || restored.getChildWithProperty (idAttribute, id).isValid())
            continue;

        const auto value =
            readStoredValue (*element).value_or (parameter->convertFrom0to1 (parameter->getDefaultValue()));
        restored.appendChild (juce::ValueTree (parameterElement, { { idAttribute, id }, { valueAttribute, value } }),
                              nullptr);
    }

    // A parameter the document does not mention keeps its current value.
    for (auto* parameter : getParameters())
    {
        const auto& id = static_cast<juce::RangedAudioParameter*> (parameter)->paramID;

        if (! restored.getChildWithProperty (idAttribute, id).isValid())
        {
            const auto current = parameters.getRawParameterValue (id)->load();
            restored.appendChild (
                juce::ValueTree (parameterElement, { { idAttribute, id }, { valueAttribute, current } }), nullptr);
        }
    }

    parameters.replaceState (restored);
}

//==============================================================================
bool BrevaneAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

//==============================================================================
PadGeometry PadGeometry::fromPosition (float x, float y, float rvrb) noexcept
{
    constexpr auto c = centreWidth;

    PadGeometry pad;
    pad.padX = 2.0f * x - 1.0f;
    pad.padY = 2.0f * y - 1.0f;
    pad.padRadius = std::sqrt (pad.padX * pad.padX + pad.padY * pad.padY) * 0.8f / 1.4142135f + 0.2f;
    pad.reverbAmount = (rvrb * 0.9f + 0.1f) * pad.padRadius;
    pad.centreWeight = 1.0f - std::abs (pad.padX);

    // The side band widens from the centre line to the top and bottom edges; moving right makes the left
    // channel the far side.
    const auto width = (0.5f - c) * std::abs (pad.padY) + c;
    pad.sideAmounts[0] = x < 0.5f ? 0.0f : (std::min (x, width + 0.5f) - 0.5f) / width;
    const auto s = x < 0.5f - width ? 0.5f - width : std::min (x, 0.5f);
    pad.sideAmounts[1] = (0.5f - s) / width;
    return pad;
}

namespace
{
/** +180 dBFS: no real signal comes near it, and the feedback loop cannot overflow below it. */
constexpr float maxInputMagnitude = 1.0e9f;

/** A gain of decibelsPerUnit dB per unit of value, computed through its attenuation so it never underflows. */
float decibelGain (float value, float decibelsPerUnit) noexcept
{
    const auto gain = std::pow (10.0f, std::max (-96.0f, -std::abs (decibelsPerUnit) * std::abs (value)) / 20.0f);
    return decibelsPerUnit * value >= 0.0f ? 1.0f / gain : gain;
}

juce::uint32 bitsOf (float value) noexcept
{
    juce::uint32 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}
} // namespace

float BrevaneAudioProcessor::CachedGain::operator() (float value) noexcept
{
    if (bitsOf (value) != inputBits)
    {
        inputBits = bitsOf (value);
        gain = decibelGain (value, decibelsPerUnit);
    }

    return gain;
}

BrevaneAudioProcessor::RawValues::RawValues (juce::AudioProcessorValueTreeState& tree)
    : x (tree.getRawParameterValue (ParamIDs::x)),
      y (tree.getRawParameterValue (ParamIDs::y)),
      rvrb (tree.getRawParameterValue (ParamIDs::rvrb)),
      damp (tree.getRawParameterValue (ParamIDs::damp)),
      clean (tree.getRawParameterValue (ParamIDs::clean)),
      size (tree.getRawParameterValue (ParamIDs::size)),
      reverbMode (tree.getRawParameterValue (ParamIDs::reverbMode)),
      mix (tree.getRawParameterValue (ParamIDs::mix)),
      output (tree.getRawParameterValue (ParamIDs::output)),
      bypassAll (tree.getRawParameterValue (ParamIDs::bypassAll)),
      dream (tree.getRawParameterValue (ParamIDs::dream))
{
}

void BrevaneAudioProcessor::prepareToPlay (double newSampleRate, int)
{
    const auto fs = static_cast<float> (newSampleRate);

    // A rate that is not a positive, finite float would build empty memories; such a call changes nothing.
    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;

    sampleRate = fs;
    levelFollower.configure (fs);

    for (auto& buffer : sideDelayBuffers)
        buffer = VH::CircularBuffer<float> (static_cast<int> (fs * 0.8f * 1.1f));

    sideDelayMax = fs / 1000.0f * 0.8f;

    shadowShelf.design (fs);
    dipFilter.reset (fs, 3150.0f, 1.0f, -7.0f);
    frameKnown = false;

    reverb.prepare (fs);

    toneFilter.reset (fs, VH::BasicFilters::softLowPass);

    toneFloor = toneRange.convertTo0to1 (3000.0f);

    outputSmoother.start (25.0f, fs, raw.output->load());
    mixSmoother.start (25.0f, fs, raw.mix->load());
    reverbSmoother.start (50.0f, fs, raw.rvrb->load());
    sizeSmoother.start (300.0f, fs, raw.size->load());
    dampSmoother.start (50.0f, fs, raw.damp->load());
    cleanSmoother.start (50.0f, fs, raw.clean->load());
    xSmoother.start (50.0f, fs, raw.x->load());
    ySmoother.start (50.0f, fs, raw.y->load());

    prepared = true;
}

void BrevaneAudioProcessor::flushReverb()
{
    suspendProcessing (true);
    reverb.flush();
    suspendProcessing (false);
}

void BrevaneAudioProcessor::releaseResources() { flushReverb(); }

void BrevaneAudioProcessor::reset() { flushReverb(); }

void BrevaneAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (! prepared)
        return;

    juce::ScopedNoDenormals noDenormals;

    for (auto channel = getTotalNumInputChannels(); channel < getTotalNumOutputChannels(); ++channel)
        buffer.clear (channel, 0, buffer.getNumSamples());

    xSmoother.setTarget (raw.x->load());
    ySmoother.setTarget (raw.y->load());
    outputSmoother.setTarget (raw.output->load());
    mixSmoother.setTarget (raw.mix->load());
    reverbSmoother.setTarget (raw.rvrb->load());
    sizeSmoother.setTarget (raw.size->load());
    dampSmoother.setTarget (raw.damp->load());
    cleanSmoother.setTarget (raw.clean->load());

    reverb.setDream (raw.dream->load() != 0.0f);

    // The more reverb the previous block ended with, the darker the output.
    const auto toneCutoff =
        toneRange.convertFrom0to1 ((1.0f - toneFloor) * (1.0f - frame.pad.reverbAmount) + toneFloor);
    toneFilter.setCutoff (VH::limitCutoff (toneCutoff, sampleRate));

    reverb.setMode (static_cast<int> (raw.reverbMode->load()));
    reverb.updateCutoffs (dampSmoother.getCurrent(), cleanSmoother.getCurrent());

    const auto bypassFactor = raw.bypassAll->load() != 0.0f ? 0.0f : 1.0f;

    if (getTotalNumOutputChannels() == 0)
        return;

    auto* left = buffer.getWritePointer (0);
    auto* right = getTotalNumOutputChannels() >= 2 ? buffer.getWritePointer (1) : left;
    const auto numSamples = buffer.getNumSamples();

    // The block runs with the CPU flushing denormals, so the explicit flushes can be left out.
    const auto processRun = VH::cpuFlushesDenormals()
                                ? &BrevaneAudioProcessor::processRun<VH::DenormalFlush::byCpu>
                                : &BrevaneAudioProcessor::processRun<VH::DenormalFlush::explicitly>;

    for (auto start = 0; start < numSamples;)
    {
        // A flush request is honoured at the end of a sample: one found waiting lets a single sample through first.
        const auto flushing = flushRequest.load();
        const auto length = flushing ? 1 : std::min (numSamples - start, Reverb::maxRunLength);
        (this->*processRun) (left + start, right + start, length, bypassFactor);

        if (flushing)
        {
            reverb.flush();
            flushRequest.store (false);
        }

        start += length;
    }

    if (numSamples > 0)
        inputLevel.store (levelFollower.getDecibels());
}

void BrevaneAudioProcessor::updateFrameSettings (const SmoothedValues& values) noexcept
{
    constexpr auto c = PadGeometry::centreWidth;
    const auto [x, y, rvrb, size, mix, output] = values;
    const auto pad = PadGeometry::fromPosition (x, y, rvrb);
    frame.pad = pad;

    // In the upper half of the pad the input collapses towards mono...
    const auto k = y < 0.5f ? 0.0f : (std::min (y, c + 0.5f) - 0.5f) / c;
    frame.collapse = std::max (pad.padY, pad.centreWeight) * k;

    // ...the far side is delayed by up to 0.8 ms, less as the collapse grows and as "mix" falls...
    const auto narrowing = 1.0f - 0.95f * frame.collapse;
    for (size_t channel = 0; channel < 2; ++channel)
        frame.sideDelays[channel] = pad.sideAmounts[channel] * sideDelayMax * narrowing * mix;

    // ...and the reverb collapses too, the more the larger the room.
    const auto j = y < 0.5f ? 0.0f : std::min (1.0f, y) - 0.5f;
    frame.wetCollapse = std::max (pad.padY, pad.centreWeight) * (j * (size * 0.2f + 0.7f) * 2.0f);

    frame.wetGain = rvrb < 0.0f ? 0.0f : 2.0f * std::min (0.5f, rvrb);
    frame.dryGain =
        (rvrb < 0.5f ? 1.0f : 2.0f - 2.0f * std::min (1.0f, rvrb)) * (1.0f - 0.75f * pad.reverbAmount * frame.wetGain);

    const auto absY = std::abs (pad.padY);
    const auto shadow = absY < 1.0f ? absY * 0.3f + (1.0f - absY) : 0.3f;
    frame.shadowAmounts = VH::makePair (pad.sideAmounts[0] * shadow, pad.sideAmounts[1] * shadow);
    frame.compensation = compensationGain (pad.reverbAmount);

    // The 3150 Hz dip is in for the lower part of the pad and fades out between y = 0.4 and 0.5.
    const auto dipY = y < 0.5f - c ? 0.5f - c : std::min (0.5f, y);
    frame.dipOut = (dipY - (0.5f - c)) / c;

    frame.farSideGains = VH::makePair (farSideGains[0](pad.sideAmounts[0]), farSideGains[1](pad.sideAmounts[1]));
    frame.outputGain = outputGain (output);
    frame.mix = mix;

    frameKey = values;
    frameKnown = true;
}

template <VH::DenormalFlush flush>
void BrevaneAudioProcessor::processRun (float* left, float* right, int length, float bypassFactor) noexcept
{
    using VH::Float4;
    const auto one = Float4::splat (1.0f);
    const auto half = Float4::splat (0.5f);

    mixSmoother.fill (run.mix.data(), length);
    outputSmoother.fill (run.output.data(), length);
    xSmoother.fill (run.x.data(), length);
    ySmoother.fill (run.y.data(), length);
    reverbSmoother.fill (run.rvrb.data(), length);
    sizeSmoother.fill (run.size.data(), length);
    dampSmoother.skip (length);
    cleanSmoother.skip (length);

    run.startSettings = frame;
    const FrameSettings* settings = &run.startSettings;

    for (int i = 0; i < length; ++i)
    {
        const auto n = static_cast<size_t> (i);
        const SmoothedValues values { run.x[n], run.y[n], run.rvrb[n], run.size[n], run.mix[n], run.output[n] };

        if (! frameKnown || std::memcmp (values.data(), frameKey.data(), sizeof (values)) != 0)
        {
            updateFrameSettings (values);
            run.changedSettings[n] = frame;
            settings = &run.changedSettings[n];
        }

        run.settings[n] = settings;

        // A sample that is not a finite number (a faulty source upstream) enters the memories as silence, and no
        // sample can drive the feedback loop into overflow.
        const auto input = VH::makePair (left[i], right[i]).finiteOrZero().clampedTo (maxInputMagnitude);
        const auto mono = (input + input.swappedPairs()) * half;
        levelFollower.advance<flush> (mono.first());

        const auto collapse = settings->collapse;
        const auto placed =
            collapse >= 1.0f ? mono : input * Float4::splat (1.0f - collapse) + Float4::splat (collapse) * mono;
        sideDelayBuffers[0].write (placed.first());
        sideDelayBuffers[1].write (placed.second());
        run.placed[2 * n] = sideDelayBuffers[0].read (settings->sideDelays[0]);
        run.placed[2 * n + 1] = sideDelayBuffers[1].read (settings->sideDelays[1]);
    }

    reverb.process (run.placed.data(), run.size.data(), run.wet.data(), length);

    for (int i = 0; i < length; ++i)
    {
        const auto n = static_cast<size_t> (i);
        const auto& s = *run.settings[n];

        auto wet = Float4::loadPair (run.wet.data() + 2 * n);
        const auto wetMono = (wet + wet.swappedPairs()) * half;
        if (s.wetCollapse >= 1.0f)
            wet = wetMono;
        else
            wet = wet * Float4::splat (1.0f - s.wetCollapse) + Float4::splat (s.wetCollapse) * wetMono;

        const auto placed = Float4::loadPair (run.placed.data() + 2 * n);
        auto out = toneFilter.process<flush> (placed * Float4::splat (s.dryGain) + wet * Float4::splat (s.wetGain));

        const auto shadowed = shadowShelf.process<flush> (out);
        out = Float4::pickAtLeast (s.shadowAmounts, one, shadowed,
                                   (one - s.shadowAmounts) * out + s.shadowAmounts * shadowed);
        out = out * Float4::splat (s.compensation);

        const auto dipped = dipFilter.process<flush> (out);
        if (s.dipOut == 0.0f)
            out = dipped;
        else
            out = Float4::splat (1.0f - s.dipOut) * dipped + Float4::splat (s.dipOut) * out;

        out = out * s.farSideGains * Float4::splat (s.outputGain);

        // The untouched input, read again: on a mono bus left and right are the same sample. Only a sample that
        // is not a number is left out, as silence.
        const auto mixAmount = s.mix * bypassFactor;
        if (mixAmount < 1.0f)
            out = Float4::splat (mixAmount) * out
                  + Float4::splat (1.0f - mixAmount) * VH::makePair (left[i], right[i]).finiteOrZero();

        left[i] = out.first();
        right[i] = out.second();
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new BrevaneAudioProcessor(); }
