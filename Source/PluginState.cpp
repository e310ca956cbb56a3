#include "PluginState.h"

namespace
{
constexpr auto parameterElement = "PARAM";
constexpr auto idAttribute = "id";
constexpr auto valueAttribute = "value";
constexpr auto presetAttribute = "preset";
constexpr auto presetChangedAttribute = "presetChanged";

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

    // A text JUCE's XML parser would read past or never finish is no state JUCE wrote: the block is damaged.
    if (! VH::isXmlJuceCanRead (bytes + headerSize, textLength))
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

namespace PluginState
{
void save (juce::AudioProcessorValueTreeState& parameters, juce::MemoryBlock& destination, const PresetMark& preset)
{
    const auto xml = parameters.copyState().createXml();

    if (xml == nullptr)
        return;

    if (preset.name.isNotEmpty())
    {
        xml->setAttribute (presetAttribute, preset.name);

        if (preset.changed)
            xml->setAttribute (presetChangedAttribute, 1);
    }

    juce::AudioProcessor::copyXmlToBinary (*xml, destination);
}

std::optional<Contents> read (const void* data, int sizeInBytes)
{
    const auto xml = parseStateBlock (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (treeType))
        return std::nullopt;

    Contents contents;
    contents.preset = { xml->getStringAttribute (presetAttribute), xml->getBoolAttribute (presetChangedAttribute) };

    for (const auto* element : xml->getChildWithTagNameIterator (parameterElement))
        contents.values.emplace_back (element->getStringAttribute (idAttribute), readStoredValue (*element));

    return contents;
}

std::optional<PresetMark> restore (juce::AudioProcessorValueTreeState& parameters, const void* data, int sizeInBytes)
{
    const auto contents = read (data, sizeInBytes);

    if (! contents.has_value())
        return std::nullopt;

    // Built by hand rather than by JUCE's restore, whose handling of missing and invalid values
    // differs between JUCE versions: every parameter ends up with exactly one finite value.
    juce::ValueTree restored (treeType);

    for (const auto& [id, storedValue] : contents->values)
    {
        auto* parameter = parameters.getParameter (id);

        if (parameter == nullptr || restored.getChildWithProperty (idAttribute, id).isValid())
            continue;

        // The value the parameter will hold (within its range, on its steps): JUCE writes a parameter's value back
        // only when it changes, so a parameter already holding it would be saved with the value it refused.
        const auto value = storedValue.has_value()
                               ? parameter->convertFrom0to1 (parameter->convertTo0to1 (*storedValue))
                               : parameter->convertFrom0to1 (parameter->getDefaultValue());
        restored.appendChild (juce::ValueTree (parameterElement, { { idAttribute, id }, { valueAttribute, value } }),
                              nullptr);
    }

    // A parameter the document does not mention keeps its current value.
    for (auto* parameter : parameters.processor.getParameters())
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
    return contents->preset;
}
} // namespace PluginState
