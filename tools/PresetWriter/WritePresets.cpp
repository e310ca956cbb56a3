#include "PluginProcessor.h"
#include "presets/FactoryPresetTable.h"

#include <iostream>

namespace
{
/** What JUCE's LV2 client stores the state block under, and reads back through its state interface. */
const juce::String lv2StateKey = JucePlugin_LV2URI ":StateString";

/** The class JUCE's VST3 wrapper gives the plug-in's component: two fixed words, then the manufacturer's and the
    plug-in's codes, as 32 hexadecimal digits. Hosts load a .vstpreset only into the class it names. */
juce::String vst3ComponentClassId()
{
    return juce::String::formatted ("%08X%08X%08X%08X", 0xABCDEF01u, 0x9182FAEBu,
                                    static_cast<unsigned> (JucePlugin_ManufacturerCode),
                                    static_cast<unsigned> (JucePlugin_PluginCode));
}

/** A .vstpreset file: the header with the class and the offset of the chunk list, the component state, then the
    list. The component state is the processor's state block. JUCE's wrapper would append its own bypass switch,
    left out so that loading a preset never bypasses the plug-in; its controller keeps no state of its own. */
juce::MemoryBlock vst3PresetFile (const juce::MemoryBlock& state)
{
    constexpr juce::int64 headerSize = 4 + 4 + 32 + 8;
    constexpr int formatVersion = 1;
    const auto stateSize = static_cast<juce::int64> (state.getSize());

    juce::MemoryOutputStream file;
    file.write ("VST3", 4);
    file.writeInt (formatVersion);
    file.write (vst3ComponentClassId().toRawUTF8(), 32);
    file.writeInt64 (headerSize + stateSize);
    file.write (state.getData(), state.getSize());

    file.write ("List", 4);
    file.writeInt (1);
    file.write ("Comp", 4);
    file.writeInt64 (headerSize);
    file.writeInt64 (stateSize);
    return file.getMemoryBlock();
}

juce::String turtleString (const juce::String& text)
{
    return "\"" + text.replace ("\\", "\\\\").replace ("\"", "\\\"") + "\"";
}

juce::String lv2PresetUri (const FactoryPreset& preset)
{
    const auto words = preset.name.toLowerCase().retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 ");
    return JucePlugin_LV2URI "/presets/" + juce::StringArray::fromTokens (words, false).joinIntoString ("-");
}

/** What the bundle's manifest says of a preset, so hosts list it without reading further. */
juce::String lv2ManifestEntry (const FactoryPreset& preset, const juce::String& presetsFileName)
{
    return "<" + lv2PresetUri (preset) + ">\n\ta pset:Preset ;\n\tlv2:appliesTo <" JucePlugin_LV2URI "> ;\n"
           + "\trdfs:label " + turtleString (preset.name) + " ;\n\trdfs:seeAlso <" + presetsFileName + "> .\n\n";
}

/** The preset itself: its comment and the state block, in the text form JUCE's LV2 client stores and reads. */
juce::String lv2PresetEntry (const FactoryPreset& preset, const juce::MemoryBlock& state)
{
    return "<" + lv2PresetUri (preset) + ">\n\trdfs:comment " + turtleString (preset.comment) + " ;\n"
           + "\tstate:state [\n\t\t<" + lv2StateKey + "> " + turtleString (state.toBase64Encoding()) + "\n\t] .\n\n";
}

bool write (const juce::File& file, const void* data, size_t size)
{
    if (file.replaceWithData (data, size))
        return true;

    std::cerr << "cannot write " << file.getFullPathName() << "\n";
    return false;
}

bool write (const juce::File& file, const juce::String& text)
{
    return write (file, text.toRawUTF8(), text.getNumBytesAsUTF8());
}
} // namespace

// Turns the factory preset table into LV2 presets (Turtle for the bundle and its manifest) and .vstpreset files,
// each carrying the state block of a processor set to the preset.
int main (int argc, char** argv)
{
    if (argc != 5)
    {
        std::cerr << "usage: BrevanePresetWriter <table.json> <presets.ttl> <manifest additions.ttl> "
                     "<.vstpreset folder>\n";
        return 1;
    }

    const juce::ScopedJuceInitialiser_GUI juce;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto table = cwd.getChildFile (argv[1]);
    const auto lv2Presets = cwd.getChildFile (argv[2]);
    const auto lv2Manifest = cwd.getChildFile (argv[3]);
    const auto vst3Folder = cwd.getChildFile (argv[4]);

    std::vector<FactoryPreset> presets;
    if (const auto reading = FactoryPresetTable::read (table, presets); reading.failed())
    {
        std::cerr << reading.getErrorMessage() << "\n";
        return 1;
    }

    const auto presetsFileName = lv2Presets.getFileName();
    juce::String manifest = "@prefix lv2:  <http://lv2plug.in/ns/lv2core#> .\n"
                            "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                            "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n\n";
    juce::String presetStates = "@prefix rdfs:  <http://www.w3.org/2000/01/rdf-schema#> .\n"
                                "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n\n";

    // A preset taken out of the table leaves no file behind.
    vst3Folder.deleteRecursively();
    vst3Folder.createDirectory();

    for (const auto& preset : presets)
    {
        BrevaneAudioProcessor processor;
        if (const auto applying = FactoryPresetTable::apply (preset, processor); applying.failed())
        {
            std::cerr << table.getFullPathName() << ": " << applying.getErrorMessage() << "\n";
            return 1;
        }

        // The state names the preset, so the window shows which one a host's browser loaded.
        processor.chosenPreset.nameCurrentSettings (preset.name);
        juce::MemoryBlock state;
        processor.getStateInformation (state);

        const auto vst3Preset = vst3PresetFile (state);
        if (! write (vst3Folder.getChildFile (preset.name + ".vstpreset"), vst3Preset.getData(), vst3Preset.getSize()))
            return 1;

        manifest << lv2ManifestEntry (preset, presetsFileName);
        presetStates << lv2PresetEntry (preset, state);
    }

    return write (lv2Presets, presetStates) && write (lv2Manifest, manifest) ? 0 : 1;
}
