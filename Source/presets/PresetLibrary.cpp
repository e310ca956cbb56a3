#include "PresetLibrary.h"

#include "PluginState.h"

#include <BinaryData.h>

#include <filesystem>

namespace
{
/** A state block is well under a kilobyte; anything far larger is not one, and is never read whole. */
constexpr juce::int64 largestPresetFile = 64 * 1024;

/** Characters that no file name can hold on one desktop or another. */
constexpr auto forbiddenCharacters = "/\\:*?\"<>|";

/** Control characters, and the marks that change how text around them reads without being seen themselves. */
bool isInvisible (juce::juce_wchar c)
{
    return c < 0x20 || (c >= 0x7f && c < 0xa0) || (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e)
           || (c >= 0x2060 && c <= 0x206f) || c == 0xfeff || c == 0xfffd;
}

std::vector<FactoryPreset> readFactoryTable()
{
    std::vector<FactoryPreset> presets;
    const auto reading = FactoryPresetTable::parse (
        juce::String::fromUTF8 (BinaryData::FactoryPresets_json, BinaryData::FactoryPresets_jsonSize), presets);
    // The build writes the LV2 and VST3 presets from the same table and fails on any error in it.
    jassertquiet (reading.wasOk());
    return presets;
}

juce::String quoted (const juce::String& name) { return "\"" + name + "\""; }

/** Reads what one opening of the file finds, up to the limit and one byte more. JUCE's own loading asks the path for
    the size, which a preset saved at that moment by another instance may already have changed. */
bool readWhole (const juce::File& file, juce::MemoryBlock& bytes)
{
    juce::FileInputStream stream (file);

    if (! stream.openedOk())
        return false;

    char chunk[4096];

    for (int read; (read = stream.read (chunk, sizeof (chunk))) > 0 && bytes.getSize() <= largestPresetFile;)
        bytes.append (chunk, static_cast<size_t> (read));

    return true;
}

juce::Result cannotLoad (const juce::File& file, const juce::String& reason)
{
    return juce::Result::fail ("The preset " + quoted (file.getFileNameWithoutExtension()) + " " + reason
                               + " Your settings are unchanged.");
}
} // namespace

juce::File PresetLibrary::userFolder()
{
#if JUCE_LINUX || JUCE_BSD
    // The desktop's rule for a user's data: an XDG_DATA_HOME that is not absolute is to be ignored.
    const juce::String dataHome = juce::SystemStats::getEnvironmentVariable ("XDG_DATA_HOME", {});
    const auto base =
        juce::File::isAbsolutePath (dataHome) ? juce::File (dataHome) : juce::File ("~").getChildFile (".local/share");
#else
    const auto base = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
#endif
    return base.getChildFile ("Varnhold").getChildFile (JucePlugin_Name).getChildFile ("Presets");
}

juce::Result PresetLibrary::checkNameForm (const juce::String& name)
{
    if (name.trim().isEmpty())
        return juce::Result::fail ("Please give the preset a name.");

    if (name.length() > maximumNameLength)
        return juce::Result::fail ("A preset name can be at most " + juce::String (maximumNameLength)
                                   + " characters long.");

    for (auto c = name.getCharPointer(); ! c.isEmpty(); ++c)
        if (isInvisible (*c) || juce::String (forbiddenCharacters).containsChar (*c))
            return juce::Result::fail ("A preset name cannot hold / \\ : * ? \" < > | or invisible characters.");

    // A leading dot hides a file, and some desktops drop a trailing one.
    if (name.startsWithChar ('.') || name.endsWithChar ('.'))
        return juce::Result::fail ("A preset name cannot start or end with a dot.");

    return juce::Result::ok();
}

PresetLibrary::PresetLibrary (juce::AudioProcessor& processorToSet)
    : processor (processorToSet), factoryPresets (readFactoryTable())
{
}

std::vector<UserPreset> PresetLibrary::findUserPresets() const
{
    std::vector<UserPreset> presets;
    PresetValues values;

    for (const auto& file : userFolder().findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false,
                                                         juce::String ("*") + fileExtension))
        presets.push_back ({ file.getFileNameWithoutExtension(), file, load (file, values).failed() });

    std::sort (presets.begin(), presets.end(),
               [] (const UserPreset& a, const UserPreset& b) { return a.name.compareNatural (b.name) < 0; });
    return presets;
}

juce::File PresetLibrary::userPresetFile (const juce::String& name) const
{
    return userFolder().getChildFile (name + fileExtension);
}

juce::Result PresetLibrary::checkNewName (const juce::String& name) const
{
    if (const auto form = checkNameForm (name); form.failed())
        return form;

    for (const auto& preset : factoryPresets)
        if (preset.name.equalsIgnoreCase (name))
            return juce::Result::fail (quoted (preset.name) + " is a factory preset. Please choose another name.");

    return juce::Result::ok();
}

PresetValues PresetLibrary::valuesOf (const FactoryPreset& preset) const
{
    PresetValues values;

    for (auto* parameter : processor.getParameters())
        if (auto* withID = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (const auto text = preset.texts.find (withID->paramID); text != preset.texts.end())
                values[withID->paramID] = parameter->getValueForText (text->second);

    return values;
}

juce::Result PresetLibrary::load (const juce::File& file, PresetValues& values) const
{
    // Only a plain file is opened: a pipe or a device in its place would never finish reading.
    std::error_code error;
    juce::MemoryBlock block;

    if (! std::filesystem::is_regular_file (file.getFullPathName().toStdString(), error) || ! readWhole (file, block))
        return cannotLoad (file, "cannot be read.");

    if (block.getSize() > largestPresetFile)
        return cannotLoad (file, "is damaged.");

    const auto contents = PluginState::read (block.getData(), static_cast<int> (block.getSize()));

    if (! contents.has_value())
        return cannotLoad (file, "is damaged.");

    PresetValues found;

    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto stored = std::find_if (contents->values.begin(), contents->values.end(),
                                          [ranged] (const auto& entry) { return entry.first == ranged->paramID; });
        const auto& range = ranged->getNormalisableRange();

        // Every parameter once, with a finite value in its range: anything less is no setting of this plug-in.
        if (stored == contents->values.end() || ! stored->second.has_value() || *stored->second < range.start
            || *stored->second > range.end)
            return cannotLoad (file, "is damaged.");

        found[ranged->paramID] = ranged->convertTo0to1 (*stored->second);
    }

    values = std::move (found);
    return juce::Result::ok();
}

juce::Result PresetLibrary::save (const juce::String& name, const juce::MemoryBlock& state) const
{
    const auto folder = userFolder();
    const auto failure = juce::Result::fail (
        "The preset " + quoted (name) + " could not be saved: its folder cannot be written. Nothing was changed.");

    // Another instance may be making the same folders at the same moment; a folder it made is as good as ours.
    std::error_code folderError;
    std::filesystem::create_directories (folder.getFullPathName().toStdString(), folderError);

    if (! folder.isDirectory())
        return failure;

    // Named apart from every preset and hidden from listings, so a half-written file is never taken for one.
    const auto temporary = folder.getChildFile (".saving-" + juce::Uuid().toString());
    auto written = false;

    {
        juce::FileOutputStream stream (temporary);
        written = stream.openedOk() && stream.write (state.getData(), state.getSize());
        stream.flush();
        written = written && stream.getStatus().wasOk();
    }

    // Renaming replaces the file in one step, so a preset saved at the same moment elsewhere is either whole
    // or replaced whole.
    std::error_code error;

    if (written)
        std::filesystem::rename (temporary.getFullPathName().toStdString(),
                                 userPresetFile (name).getFullPathName().toStdString(), error);

    if (written && ! error)
        return juce::Result::ok();

    temporary.deleteFile();
    return failure;
}

juce::Result PresetLibrary::remove (const UserPreset& preset) const
{
    if (preset.file.deleteFile() && ! preset.file.exists())
        return juce::Result::ok();

    return juce::Result::fail ("The preset " + quoted (preset.name) + " could not be deleted.");
}
