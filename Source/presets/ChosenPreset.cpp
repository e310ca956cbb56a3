/*
 * Tracks which preset an instance last took and whether the parameters still match it. choose and
 * nameCurrentSettings store a snapshot of every parameter's normalised value under the preset's
 * name. mark and isChanged take a fresh snapshot and compare it with the stored one. The snapshot
 * is read before the lock is taken, so the lock guards only the name and the stored values.
 */
#include "ChosenPreset.h"

ChosenPreset::ChosenPreset (juce::AudioProcessor& processorToWatch) : processor (processorToWatch) {}

void ChosenPreset::choose (const juce::String& presetName,
                           const PresetValues& presetValues,
                           const juce::StringArray& keptParameterIDs)
{
    for (auto* parameter : processor.getParameters())
    {
        auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        // Parameters without an ID, the kept ones, and any the preset does not list are all left
        // at their present values.
        if (withID == nullptr || keptParameterIDs.contains (withID->paramID))
            continue;

        if (const auto value = presetValues.find (withID->paramID); value != presetValues.end())
        {
            parameter->beginChangeGesture();
            parameter->setValueNotifyingHost (value->second);
            parameter->endChangeGesture();
        }
    }

    nameCurrentSettings (presetName);
}

void ChosenPreset::nameCurrentSettings (const juce::String& presetName)
{
    auto settings = currentValues();
    const juce::ScopedLock held (lock);
    name = presetName;
    values = std::move (settings);
}

void ChosenPreset::clear()
{
    const juce::ScopedLock held (lock);
    name.clear();
    values.reset();
}

juce::String ChosenPreset::getName() const
{
    const juce::ScopedLock held (lock);
    return name;
}

bool ChosenPreset::isChanged() const { return mark().changed; }

PresetMark ChosenPreset::mark() const
{
    const auto settings = currentValues();
    const juce::ScopedLock held (lock);
    // With no name nothing is chosen, so it is never changed. An emptied optional, as restore
    // leaves for a changed mark, never equals a snapshot, so that mark stays changed.
    return { name, name.isNotEmpty() && settings != values };
}

void ChosenPreset::restore (const PresetMark& restored)
{
    if (restored.name.isEmpty() || PresetLibrary::checkNameForm (restored.name).failed())
    {
        clear();
        return;
    }

    if (restored.changed)
    {
        const juce::ScopedLock held (lock);
        name = restored.name;
        values.reset();
        return;
    }

    nameCurrentSettings (restored.name);
}

std::vector<float> ChosenPreset::currentValues() const
{
    std::vector<float> settings;

    for (auto* parameter : processor.getParameters())
        settings.push_back (parameter->getValue());

    return settings;
}
