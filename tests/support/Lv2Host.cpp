/*
 * Hosts a single LV2 plug-in through lilv for tests. The constructor loads the bundle,
 * instantiates the plug-in with URID map and unmap, block-length options and bounded block length,
 * connects each audio, atom and control port to buffers owned by State, and activates it.
 * process() cuts the caller's buffer into blocks. For each block it forges the queued patch:Set
 * changes into the input sequence, runs the instance, and collects patch:Set values from the
 * output sequence into a map that the caller drains. Parameters, presets and their labels are read
 * from lilv's world, which stays loaded for the host's lifetime.
 */
#include "Lv2Host.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>

// JUCE's copy of the LV2 headers comes first on the include path and is not a system header to the compiler.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wparentheses")
#include <lv2/atom/forge.h>
#include <lv2/atom/util.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>
#include <lv2/options/options.h>
#include <lv2/parameters/parameters.h>
#include <lv2/patch/patch.h>
#include <lv2/presets/presets.h>
#include <lv2/urid/urid.h>

#include <map>
#include <string>
#include <vector>

namespace
{
/** Numbers every URI it is asked about, from 1 up, and names them back. */
struct UridTable
{
    LV2_URID map (const char* uri)
    {
        // std::map nodes never move, so the c_str of a newly inserted key stays valid inside uris.
        // A new URI gets one past the current count, so the third new URI gets 3. A repeated URI
        // returns its stored id and adds nothing.
        const auto [entry, added] = ids.try_emplace (uri, static_cast<LV2_URID> (uris.size() + 1));
        if (added)
            uris.push_back (entry->first.c_str());
        return entry->second;
    }

    // Id 0 and ids never handed out give nullptr; id n names uris[n - 1].
    const char* unmap (LV2_URID id) const { return id >= 1 && id <= uris.size() ? uris[id - 1] : nullptr; }

    std::map<std::string, LV2_URID> ids;
    std::vector<const char*> uris;
};

// Above the minimum size the bundle asks for its atom ports.
constexpr size_t atomCapacity = 65536;

/** Owns a lilv node and frees it. */
struct Node
{
    // Takes ownership of n, and callers test it for nullptr through node.
    Node (LilvNode* n) : node (n) {}
    ~Node() { lilv_node_free (node); }
    // Copying is deleted so that each node is freed by exactly one owner.
    Node (const Node&) = delete;
    Node& operator= (const Node&) = delete;
    // Converts implicitly so that a Node can be passed straight to lilv calls.
    operator const LilvNode*() const { return node; }

    LilvNode* node;
};
} // namespace

// Holds everything the host shares with lilv and the plug-in. It lives behind a unique_ptr, so the
// this handles in the URID features and the connected port buffers keep their addresses.
struct Lv2Host::State
{
    LilvWorld* world = lilv_world_new();
    const LilvPlugin* plugin = nullptr;
    LilvInstance* instance = nullptr;
    int blockSize = 0;

    UridTable urids;
    // The plug-in calls back through these with this as the handle and reaches the same table as
    // map() below, so host and plug-in agree on every id.
    LV2_URID_Map mapFeatureData { this, [] (LV2_URID_Map_Handle h, const char* uri)
                                  { return static_cast<State*> (h)->urids.map (uri); } };
    LV2_URID_Unmap unmapFeatureData { this, [] (LV2_URID_Unmap_Handle h, LV2_URID id)
                                      { return static_cast<State*> (h)->urids.unmap (id); } };
    // The options entries point at these fields, so they must live as long as the instance. Min
    // stays 1, while max and nominal are set to the block size.
    int32_t minBlockLength = 1, maxBlockLength = 0, nominalBlockLength = 0;
    float sampleRate = 0.0f;
    std::vector<LV2_Options_Option> options;

    std::vector<std::vector<float>> audioInputs, audioOutputs;
    std::vector<float> controls;
    // Input sequence bytes, rebuilt by the forge before each run.
    alignas (LV2_Atom_Sequence) uint8_t atomInput[atomCapacity] {};
    // Sequence headers, read as one without a cast that 32-bit ARM's alignment rules warn about.
    LV2_Atom_Sequence atomOutput[atomCapacity / sizeof (LV2_Atom_Sequence)] {};
    // Initialised in the constructor with the map feature. Its Sequence, Object, URID and Float
    // ids are the ones readOutputEvents compares against.
    LV2_Atom_Forge forge {};
    // Changes queued by setParameter, sent with the next block and then dropped.
    std::vector<std::pair<LV2_URID, float>> pendingChanges;
    // Keeps the latest value per parameter URI; a later patch:Set of the same URI replaces the
    // earlier one.
    std::map<juce::String, float> reportedChanges;

    // Deactivates before freeing the instance, and frees the world last because the plugin and the
    // nodes come from it.
    ~State()
    {
        if (instance != nullptr)
        {
            lilv_instance_deactivate (instance);
            lilv_instance_free (instance);
        }
        lilv_world_free (world);
    }

    LV2_URID map (const char* uri) { return urids.map (uri); }

    // Rebuilds the input sequence from scratch each block, with one patch:Set object per queued
    // change, all at frame 0 and in queue order. So with two changes to one URI, the later one is
    // applied after the earlier one.
    void writeInputEvents()
    {
        lv2_atom_forge_set_buffer (&forge, atomInput, atomCapacity);
        LV2_Atom_Forge_Frame sequence;
        lv2_atom_forge_sequence_head (&forge, &sequence, 0);
        for (const auto& [property, value] : pendingChanges)
        {
            LV2_Atom_Forge_Frame object;
            lv2_atom_forge_frame_time (&forge, 0);
            lv2_atom_forge_object (&forge, &object, 0, map (LV2_PATCH__Set));
            lv2_atom_forge_key (&forge, map (LV2_PATCH__property));
            lv2_atom_forge_urid (&forge, property);
            lv2_atom_forge_key (&forge, map (LV2_PATCH__value));
            lv2_atom_forge_float (&forge, value);
            lv2_atom_forge_pop (&forge, &object);
        }
        lv2_atom_forge_pop (&forge, &sequence);
        // Clearing here means each change is delivered with exactly one block.
        pendingChanges.clear();

        // An output sequence announces its capacity to the plug-in.
        auto& output = atomOutput[0].atom;
        output.size = atomCapacity - sizeof (LV2_Atom);
        output.type = map (LV2_ATOM__Chunk);
    }

    // Walks the plug-in's output sequence and keeps each patch:Set whose property is a URID and
    // whose value is a Float; all other events are skipped.
    void readOutputEvents()
    {
        const auto patchSet = map (LV2_PATCH__Set);
        const auto* sequence = atomOutput;
        // If the plug-in wrote nothing, the header still carries the Chunk type set by
        // writeInputEvents, so nothing is read.
        if (sequence->atom.type != forge.Sequence)
            return;

        for (const auto* event = lv2_atom_sequence_begin (&sequence->body);
             ! lv2_atom_sequence_is_end (&sequence->body, sequence->atom.size, event);
             event = lv2_atom_sequence_next (event))
        {
            const auto* object = reinterpret_cast<const LV2_Atom_Object*> (&event->body);
            if (event->body.type != forge.Object || object->body.otype != patchSet)
                continue;

            const LV2_Atom* property = nullptr;
            const LV2_Atom* value = nullptr;
            lv2_atom_object_get (object, map (LV2_PATCH__property), &property, map (LV2_PATCH__value), &value, 0);
            // The URID is turned back into its URI through the shared table, so the keys match the
            // URIs passed to setParameter.
            if (property != nullptr && value != nullptr && property->type == forge.URID && value->type == forge.Float)
                reportedChanges[urids.unmap (reinterpret_cast<const LV2_Atom_URID*> (property)->body)] =
                    reinterpret_cast<const LV2_Atom_Float*> (value)->body;
        }
    }
};

// Each early return leaves instance null, which isLoaded reports. The sample rate and block
// lengths are stored for the options before anything is instantiated.
Lv2Host::Lv2Host (const juce::File& bundle, const juce::String& pluginUri, double sampleRate, int blockSize)
    : state (std::make_unique<State>())
{
    auto& s = *state;
    s.blockSize = blockSize;
    s.maxBlockLength = blockSize;
    s.nominalBlockLength = blockSize;
    s.sampleRate = static_cast<float> (sampleRate);

    // lilv wants the bundle's URI with its trailing slash.
    const auto bundlePath = bundle.getFullPathName() + "/";
    const Node bundleUri (lilv_new_file_uri (s.world, nullptr, bundlePath.toRawUTF8()));
    lilv_world_load_bundle (s.world, bundleUri);

    const Node uri (lilv_new_uri (s.world, pluginUri.toRawUTF8()));
    // Only a plug-in with this URI in the loaded bundle is used.
    s.plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (s.world), uri);
    if (s.plugin == nullptr)
        return;

    lv2_atom_forge_init (&s.forge, &s.mapFeatureData);

    const auto atomInt = s.map (LV2_ATOM__Int);
    // Builds one instance-scoped option whose value points at a State field.
    const auto option = [&s] (const char* key, uint32_t size, LV2_URID type, const void* value)
    { return LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, s.map (key), size, type, value }; };
    s.options = { option (LV2_BUF_SIZE__minBlockLength, sizeof (int32_t), atomInt, &s.minBlockLength),
                  option (LV2_BUF_SIZE__maxBlockLength, sizeof (int32_t), atomInt, &s.maxBlockLength),
                  option (LV2_BUF_SIZE__nominalBlockLength, sizeof (int32_t), atomInt, &s.nominalBlockLength),
                  option (LV2_PARAMETERS__sampleRate, sizeof (float), s.map (LV2_ATOM__Float), &s.sampleRate),
                  LV2_Options_Option { LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr } };

    const LV2_Feature mapFeature { LV2_URID__map, &s.mapFeatureData };
    const LV2_Feature unmapFeature { LV2_URID__unmap, &s.unmapFeatureData };
    const LV2_Feature optionsFeature { LV2_OPTIONS__options, s.options.data() };
    const LV2_Feature boundedFeature { LV2_BUF_SIZE__boundedBlockLength, nullptr };
    // The null pointer ends the feature list. boundedBlockLength carries no data; it only tells
    // the plug-in that blocks stay within maxBlockLength.
    const LV2_Feature* features[] = { &mapFeature, &unmapFeature, &optionsFeature, &boundedFeature, nullptr };

    s.instance = lilv_plugin_instantiate (s.plugin, sampleRate, features);
    if (s.instance == nullptr)
        return;

    const Node audioClass (lilv_new_uri (s.world, LV2_CORE__AudioPort));
    const Node controlClass (lilv_new_uri (s.world, LV2_CORE__ControlPort));
    const Node atomClass (lilv_new_uri (s.world, LV2_ATOM__AtomPort));
    const Node inputClass (lilv_new_uri (s.world, LV2_CORE__InputPort));

    const auto numPorts = lilv_plugin_get_num_ports (s.plugin);
    // Holds one control value per port index, so each control port connects at its own index. lilv
    // fills these with each port's default.
    s.controls.resize (numPorts);
    // Reserved, so the buffers never move once connected.
    s.audioInputs.reserve (numPorts);
    s.audioOutputs.reserve (numPorts);
    lilv_plugin_get_port_ranges_float (s.plugin, nullptr, nullptr, s.controls.data());

    // Ports that are not audio, atom or control ports stay unconnected.
    for (uint32_t index = 0; index < numPorts; ++index)
    {
        const auto* port = lilv_plugin_get_port_by_index (s.plugin, index);
        const auto isInput = lilv_port_is_a (s.plugin, port, inputClass);

        if (lilv_port_is_a (s.plugin, port, audioClass))
        {
            auto& buffers = isInput ? s.audioInputs : s.audioOutputs;
            // Each audio buffer holds one block. Input and output buffers are listed in port
            // order, which process uses as channel order.
            buffers.emplace_back (static_cast<size_t> (blockSize));
            lilv_instance_connect_port (s.instance, index, buffers.back().data());
        }
        else if (lilv_port_is_a (s.plugin, port, atomClass))
        {
            // Every atom input shares atomInput, and every atom output shares atomOutput.
            lilv_instance_connect_port (s.instance, index, isInput ? static_cast<void*> (s.atomInput) : s.atomOutput);
        }
        else if (lilv_port_is_a (s.plugin, port, controlClass))
        {
            lilv_instance_connect_port (s.instance, index, &s.controls[index]);
        }
    }

    // Activated only after all ports are connected.
    lilv_instance_activate (s.instance);
}

Lv2Host::~Lv2Host() = default;

bool Lv2Host::isLoaded() const { return state->instance != nullptr; }

// Returns an empty list if the plug-in was not found. Otherwise it lists the objects of the
// patch:writable statements about the plug-in's URI, in lilv's order.
juce::StringArray Lv2Host::writableParameters() const
{
    juce::StringArray result;
    if (state->plugin == nullptr)
        return result;

    const Node writable (lilv_new_uri (state->world, LV2_PATCH__writable));
    auto* values = lilv_world_find_nodes (state->world, lilv_plugin_get_uri (state->plugin), writable, nullptr);
    LILV_FOREACH (nodes, i, values)
    result.add (lilv_node_as_uri (lilv_nodes_get (values, i)));
    lilv_nodes_free (values);
    return result;
}

// Looks up label, minimum, maximum and default as statements about the parameter's URI. A missing
// value reads as an empty string, so a missing number comes back as 0.
Lv2Host::Parameter Lv2Host::describeParameter (const juce::String& parameterUri) const
{
    auto* world = state->world;
    const Node subject (lilv_new_uri (world, parameterUri.toRawUTF8()));
    const auto read = [&] (const char* predicateUri) -> juce::String
    {
        const Node predicate (lilv_new_uri (world, predicateUri));
        const Node value (lilv_world_get (world, subject, predicate, nullptr));
        return value.node != nullptr ? juce::String (lilv_node_as_string (value)) : juce::String();
    };

    return { read (LILV_NS_RDFS "label"), read (LV2_CORE__minimum).getFloatValue(),
             read (LV2_CORE__maximum).getFloatValue(), read (LV2_CORE__default).getFloatValue() };
}

void Lv2Host::setParameter (const juce::String& parameterUri, float value)
{
    // The URI is mapped now, through the same table the plug-in uses.
    state->pendingChanges.emplace_back (state->map (parameterUri.toRawUTF8()), value);
}

// For example, 1100 samples at block size 512 run as blocks of 512, 512 and 76. Only the first
// min(buffer channels, audio inputs) channels are copied in and out; any other channels keep their
// input.
void Lv2Host::process (juce::AudioBuffer<float>& buffer)
{
    auto& s = *state;
    const auto channels = std::min (buffer.getNumChannels(), static_cast<int> (s.audioInputs.size()));

    for (int start = 0; start < buffer.getNumSamples(); start += s.blockSize)
    {
        const auto length = std::min (s.blockSize, buffer.getNumSamples() - start);
        const auto samples = static_cast<size_t> (length);
        for (int channel = 0; channel < channels; ++channel)
            std::copy_n (buffer.getReadPointer (channel, start), samples,
                         s.audioInputs[static_cast<size_t> (channel)].begin());

        // Queued changes go out with the first block of this call, and later blocks carry empty
        // sequences.
        s.writeInputEvents();
        lilv_instance_run (s.instance, static_cast<uint32_t> (length));
        s.readOutputEvents();

        for (int channel = 0; channel < channels; ++channel)
            std::copy_n (s.audioOutputs[static_cast<size_t> (channel)].begin(), samples,
                         buffer.getWritePointer (channel, start));
    }
}

// Keys are labels, so of two presets with the same label only the later one is kept. An unlabelled
// preset is stored under an empty key.
std::map<juce::String, juce::String> Lv2Host::presets() const
{
    std::map<juce::String, juce::String> result;
    if (state->plugin == nullptr)
        return result;

    auto* world = state->world;
    const Node presetClass (lilv_new_uri (world, LV2_PRESETS__Preset));
    const Node label (lilv_new_uri (world, LILV_NS_RDFS "label"));
    auto* related = lilv_plugin_get_related (state->plugin, presetClass);
    LILV_FOREACH (nodes, i, related)
    {
        const auto* preset = lilv_nodes_get (related, i);
        // Loads the preset's own data so that its label can be read.
        lilv_world_load_resource (world, preset);
        const Node name (lilv_world_get (world, preset, label, nullptr));
        result[name.node != nullptr ? lilv_node_as_string (name) : ""] = lilv_node_as_uri (preset);
    }
    lilv_nodes_free (related);
    return result;
}

// Returns false when there is no instance or when lilv cannot build a state from the preset's
// statements.
bool Lv2Host::restorePreset (const juce::String& presetUri)
{
    auto& s = *state;
    if (s.instance == nullptr)
        return false;

    const Node preset (lilv_new_uri (s.world, presetUri.toRawUTF8()));
    lilv_world_load_resource (s.world, preset);
    auto* presetState = lilv_state_new_from_world (s.world, &s.mapFeatureData, preset);
    if (presetState == nullptr)
        return false;

    lilv_state_restore (presetState, s.instance, nullptr, nullptr, 0, nullptr);
    // The state is freed right after it is restored.
    lilv_state_free (presetState);
    return true;
}

// Hands back the collected values and leaves an empty map, so the next call sees only newer
// reports.
std::map<juce::String, float> Lv2Host::takeReportedParameters() { return std::exchange (state->reportedChanges, {}); }
