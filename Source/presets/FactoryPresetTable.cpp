/*
 * Turns the JSON preset table into FactoryPreset records, and sets a processor's parameters from
 * one of them. parse checks the table entry by entry through readPreset and stops at the first bad
 * entry, naming its position. read adds the file's path to any error from parse. apply sets each
 * parameter from its text and requires the parameter to show that same text back.
 */
#include "FactoryPresetTable.h"

namespace
{
constexpr auto nameField = "name";
constexpr auto commentField = "comment";

juce::Result readPreset (const juce::var& entry, FactoryPreset& preset)
{
    auto* object = entry.getDynamicObject();
    if (object == nullptr)
        return juce::Result::fail ("an entry is not an object");

    for (const auto& [field, value] : object->getProperties())
    {
        // Every field, name and comment included, must be a non-empty string. Any other field
        // becomes a parameter text keyed by its field name and is not checked against a parameter
        // here.
        if (! value.isString() || value.toString().isEmpty())
            return juce::Result::fail ("\"" + field.toString() + "\" is not a text");

        if (field == juce::Identifier (nameField))
            preset.name = value.toString();
        else if (field == juce::Identifier (commentField))
            preset.comment = value.toString();
        else
            preset.texts[field.toString()] = value.toString();
    }

    if (preset.name.isEmpty() || preset.comment.isEmpty())
        return juce::Result::fail ("an entry lacks its name or comment");

    // The name is also the name of the .vstpreset file that hosts list.
    if (juce::File::createLegalFileName (preset.name) != preset.name)
        return juce::Result::fail ("\"" + preset.name + "\" cannot be a file name");

    return juce::Result::ok();
}
} // namespace

namespace FactoryPresetTable
{
juce::Result parse (const juce::String& json, std::vector<FactoryPreset>& presets)
{
    juce::var parsed;
    if (const auto parsing = juce::JSON::parse (json, parsed); parsing.failed())
        return parsing;

    const auto* entries = parsed.getArray();
    if (entries == nullptr || entries->isEmpty())
        return juce::Result::fail ("not a list of presets");

    // The output is cleared only once the text parses as a non-empty array. On a later failure it
    // keeps the entries read before the bad one.
    presets.clear();
    for (const auto& entry : *entries)
    {
        FactoryPreset preset;
        // Positions count from 1: with two entries already pushed, a failing third is reported as
        // "preset 3".
        if (const auto reading = readPreset (entry, preset); reading.failed())
            return juce::Result::fail ("preset " + juce::String (presets.size() + 1) + ": "
                                       + reading.getErrorMessage());

        const auto sameName = [&preset] (const FactoryPreset& other)
        { return other.name.equalsIgnoreCase (preset.name); };
        // Names clash regardless of case, so "Hall" and "hall" together fail.
        if (std::any_of (presets.begin(), presets.end(), sameName))
            return juce::Result::fail ("\"" + preset.name + "\" appears twice");

        presets.push_back (std::move (preset));
    }

    return juce::Result::ok();
}

juce::Result read (const juce::File& table, std::vector<FactoryPreset>& presets)
{
    if (const auto parsing = parse (table.loadFileAsString(), presets); parsing.failed())
        return juce::Result::fail (table.getFullPathName() + ": " + parsing.getErrorMessage());

    return juce::Result::ok();
}

juce::Result apply (const FactoryPreset& preset, juce::AudioProcessor& processor)
{
    // A working copy whose entries are erased as parameters take them, so whatever remains at the
    // end names a text that no parameter took.
    auto unused = preset.texts;

    for (auto* parameter : processor.getParameters())
    {
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        if (withID == nullptr)
            return juce::Result::fail ("a parameter without an ID");

        const auto text = unused.find (withID->paramID);
        if (text == unused.end())
            return juce::Result::fail (preset.name + ": no value for \"" + withID->paramID + "\"");

        parameter->setValueNotifyingHost (parameter->getValueForText (text->second));
        // A text that reads to a value the parameter displays differently fails here. Parameters
        // set before the failure keep their new values.
        if (const auto shown = parameter->getCurrentValueAsText(); shown != text->second)
            return juce::Result::fail (preset.name + ": \"" + withID->paramID + "\" is \"" + text->second
                                       + "\", which the plug-in shows as \"" + shown + "\"");

        unused.erase (text);
    }

    if (! unused.empty())
        return juce::Result::fail (preset.name + ": no parameter \"" + unused.begin()->first + "\"");

    return juce::Result::ok();
}
} // namespace FactoryPresetTable
