#include "PluginProcessor.h"
#include "PluginEditor.h"

namespace
{
constexpr auto stateType = "Params";
constexpr auto parameterElement = "PARAM";
constexpr auto idAttribute = "id";
constexpr auto valueAttribute = "value";

std::vector<VH::ThemeManager::Theme> makeThemes()
{
    const auto theme =
        [] (const char* name, juce::uint32 background, juce::uint32 text, juce::uint32 dimmed, juce::uint32 accent)
    {
        return VH::ThemeManager::Theme { name, juce::Colour (background), juce::Colour (text), juce::Colour (dimmed),
                                         juce::Colour (accent) };
    };

    return {
        theme ("Origin", 0xfffdf9fc, 0xff1f363d, 0xffcfcbcd, 0xff40798c),
        theme ("Jungle", 0xff353d2f, 0xffeaf0ce, 0xff515b3a, 0xffbbbe64),
        theme ("Spotless", 0xfffcfcfc, 0xff2e294e, 0xffe1e1e1, 0xfff7567c),
        theme ("Backup", 0xff475b5a, 0xffd5c67a, 0xff2c3939, 0xff06a77d),
        theme ("For Ukraine", 0xffffd700, 0xff1b1725, 0xffe3bf00, 0xff0057b7),
        theme ("Glacier", 0xffb8c5d6, 0xff272d2d, 0xffcbd8e9, 0xffedf5fc),
        theme ("Night Shift", 0xff151515, 0xffd3d0cb, 0xff252525, 0xffb57ba6),
        theme ("Cartoon", 0xffdb504a, 0xff254441, 0xffff6f59, 0xffeadfd6),
        theme ("Past", 0xffccb69b, 0xff473144, 0xffb8a48c, 0xffaf1b3f),
        theme ("Varnhold", 0xff292929, 0xfff1f1f1, 0xff5f5b57, 0xffe3a74d),
        theme ("Custom", 0xff000000, 0xffffffff, 0xff474747, 0xff999999),
    };
}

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
      themes (makeThemes())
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
    list.push_back (
        std::make_unique<VH::MetaParameter<juce::AudioParameterBool>> (id (ParamIDs::bypassAll), "Bypass All", false));
    list.push_back (
        std::make_unique<VH::MetaParameter<juce::AudioParameterBool>> (id (ParamIDs::dream), "Dream", false));

    return { list.begin(), list.end() };
}

//==============================================================================
const juce::String BrevaneAudioProcessor::getName() const { return JucePlugin_Name; }
bool BrevaneAudioProcessor::acceptsMidi() const { return false; }
bool BrevaneAudioProcessor::producesMidi() const { return false; }
bool BrevaneAudioProcessor::isMidiEffect() const { return false; }
double BrevaneAudioProcessor::getTailLengthSeconds() const { return 0.0; }

bool BrevaneAudioProcessor::hasEditor() const { return true; }

juce::AudioProcessorEditor* BrevaneAudioProcessor::createEditor()
{
    return new BrevaneAudioProcessorEditor (*this);
}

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
void BrevaneAudioProcessor::prepareToPlay (double, int) { prepared = true; }

void BrevaneAudioProcessor::flushReverb()
{
    suspendProcessing (true);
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
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter() { return new BrevaneAudioProcessor(); }
