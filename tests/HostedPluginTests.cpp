#include "support/BusLayoutCases.h"
#include "support/FactoryPresets.h"
#include "support/FormatRenders.h"
#include "support/HostBlocks.h"
#include "support/HostedPlugin.h"
#include "support/Lv2Host.h"
#include "support/MessagePump.h"
#include "support/Signals.h"
#include "support/TemporaryHome.h"

#include <iostream>

#include <gtest/gtest.h>

namespace
{
juce::AudioBuffer<float> noiseBlock (int channels, int samples) { return Signals::noise (channels, samples, 42, 1.0f); }

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& instance, const juce::String& name)
{
    for (auto* parameter : instance.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

const juce::String lv2Uri (BREVANE_LV2_URI);

juce::String parameterUri (const juce::String& id) { return lv2Uri + ":" + id; }

/** The hosted VST3's parameters by the IDs the plug-in gives them. A VST3 host sees numbers instead, so each is found
    by its name, which the LV2 bundle publishes beside the ID. */
std::map<juce::String, juce::AudioProcessorParameter*> parametersByID (juce::AudioPluginInstance& instance,
                                                                       const std::vector<juce::String>& ids)
{
    const Lv2Host lv2 (juce::File (BREVANE_LV2_BUNDLE), lv2Uri, 48000.0, 512);
    std::map<juce::String, juce::AudioProcessorParameter*> byID;
    for (const auto& id : ids)
        byID[id] = findParameter (instance, lv2.describeParameter (parameterUri (id)).label);
    return byID;
}

/** Hands a .vstpreset file to a hosted VST3 as JUCE offers it to hosts: the VST3 SDK's preset reader, which
    checks the file's class against the plug-in's and gives the component state to component and controller. */
bool loadVst3Preset (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
{
    struct Loader : juce::ExtensionsVisitor
    {
        explicit Loader (const juce::MemoryBlock& f) : presetFile (f) {}
        void visitVST3Client (const VST3Client& client) override { loaded = client.setPreset (presetFile); }

        const juce::MemoryBlock& presetFile;
        bool loaded = false;
    };

    Loader loader (file);
    plugin.getExtensions (loader);
    return loader.loaded;
}
/** What a host should see of each parameter, in the order it indexes them, with a setting other than the default
    and, unless the parameter has only two, not an end of its range, so neither a fall back to the default nor a
    clamped infinity passes for it. */
struct Published
{
    const char* name;
    float defaultNormalised;
    const char* text;
    float otherSetting;
};

const Published published[] = {
    { "X", 0.5f, "+0%", 0.3f },
    { "Y", 0.5f, "+0%", 0.7f },
    { "Reverb", 0.5f, "50%", 0.3f },
    { "Dampen", 0.0f, "0%", 0.3f },
    { "Clean", 0.0f, "0%", 0.3f },
    { "Size", 0.5f, "50%", 0.3f },
    { "Reverb Mode", 0.0f, "Hall", 0.5f },
    { "Mix", 1.0f, "100%", 0.3f },
    { "Output", 0.5f, "+0.0 dB", 0.3f },
    { "Bypass All", 0.0f, "Off", 1.0f },
    { "Dream", 0.0f, "Off", 1.0f },
};

constexpr auto numPublished = static_cast<int> (std::size (published));
} // namespace

TEST (HostedPlugin, FactoryDescribesTheProduct)
{
    const auto description = HostedPlugin::describe();

    EXPECT_EQ (description.name, "Brevane");
    EXPECT_EQ (description.manufacturerName, "Varnhold");
    EXPECT_EQ (description.version, "1.1.0");
    EXPECT_EQ (description.category, "Fx|Reverb|Spatial");
    EXPECT_EQ (description.pluginFormatName, "VST3");
    EXPECT_FALSE (description.isInstrument);

    // A scan may report no channels before the plug-in is instantiated (JUCE 8 does); a loaded instance reports
    // its stereo buses whatever the JUCE version.
    const auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    EXPECT_EQ (plugin->getPluginDescription().numInputChannels, 2);
    EXPECT_EQ (plugin->getPluginDescription().numOutputChannels, 2);
    EXPECT_EQ (plugin->getBusesLayout().getMainInputChannelSet(), juce::AudioChannelSet::stereo());
    EXPECT_EQ (plugin->getBusesLayout().getMainOutputChannelSet(), juce::AudioChannelSet::stereo());
}

TEST (HostedPlugin, ReportsItsParametersAndProgram)
{
    // Asking whether there is an editor makes the host build one, which stores its width in the preferences.
    const TemporaryHome home;
    const auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    const auto& parameters = plugin->getParameters();
    ASSERT_GE (parameters.size(), numPublished);

    for (int index = 0; index < numPublished; ++index)
    {
        const auto& e = published[index];
        auto* parameter = parameters[index];
        EXPECT_EQ (parameter->getName (100), e.name);
        EXPECT_NEAR (parameter->getDefaultValue(), e.defaultNormalised, 1.0e-6f) << e.name;
        EXPECT_NEAR (parameter->getValue(), e.defaultNormalised, 1.0e-6f) << e.name;
        EXPECT_EQ (parameter->getCurrentValueAsText(), e.text) << e.name;
        EXPECT_TRUE (parameter->isAutomatable()) << e.name;
    }

    // Hall rings for seconds; a host that renders must not cut it.
    EXPECT_GE (plugin->getTailLengthSeconds(), 5.5);
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());
    EXPECT_TRUE (plugin->hasEditor());
}

TEST (HostedPlugin, RendersATailAndFollowsAutomationBetweenBlocks)
{
    const auto steady = HostedPlugin::load();
    const auto automated = HostedPlugin::load();
    ASSERT_NE (steady, nullptr);
    ASSERT_NE (automated, nullptr);

    juce::MidiBuffer midi;
    for (auto* plugin : { steady.get(), automated.get() })
        plugin->prepareToPlay (48000.0, 512);

    const auto render = [&midi] (juce::AudioPluginInstance& plugin, bool withImpulse)
    {
        juce::AudioBuffer<float> block (2, 512);
        block.clear();
        if (withImpulse)
        {
            block.setSample (0, 0, 1.0f);
            block.setSample (1, 0, 1.0f);
        }
        plugin.processBlock (block, midi);
        return block;
    };

    const auto energyOf = [] (const juce::AudioBuffer<float>& block)
    {
        double sum = 0.0;
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < block.getNumSamples(); ++i)
                sum += static_cast<double> (block.getSample (channel, i)) * block.getSample (channel, i);
        return sum;
    };

    // Half a second after the impulse the reverb still rings, the same in both instances.
    for (int block = 0; block < 50; ++block)
    {
        const auto a = render (*steady, block == 0);
        const auto b = render (*automated, block == 0);
        for (int channel = 0; channel < 2; ++channel)
            ASSERT_EQ (std::memcmp (a.getReadPointer (channel), b.getReadPointer (channel), 512 * sizeof (float)), 0);
        if (block >= 40)
        {
            EXPECT_GT (energyOf (a), 1.0e-8) << block;
        }
    }

    // Moving the pad between two blocks moves the sound from the next block on.
    findParameter (*automated, "X")->setValueNotifyingHost (1.0f);
    auto differs = false;
    for (int block = 0; block < 4; ++block)
    {
        const auto a = render (*steady, false);
        const auto b = render (*automated, false);
        differs = differs || std::memcmp (a.getReadPointer (0), b.getReadPointer (0), 512 * sizeof (float)) != 0;
    }
    EXPECT_TRUE (differs);
}

TEST (HostedPlugin, StateMovesBetweenInstances)
{
    const auto source = HostedPlugin::load();
    const auto target = HostedPlugin::load();
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);

    const std::pair<const char*, float> changes[] = { { "X", 0.25f },
                                                      { "Size", 0.8f },
                                                      { "Reverb Mode", 0.5f },
                                                      { "Output", 0.75f },
                                                      { "Dream", 1.0f } };

    for (const auto& [name, value] : changes)
    {
        auto* parameter = findParameter (*source, name);
        ASSERT_NE (parameter, nullptr) << name;
        parameter->setValueNotifyingHost (value);
    }

    juce::MemoryBlock state;
    source->getStateInformation (state);
    target->setStateInformation (state.getData(), static_cast<int> (state.getSize()));

    for (const auto& [name, value] : changes)
        EXPECT_NEAR (findParameter (*target, name)->getValue(), value, 1.0e-6f) << name;

    EXPECT_EQ (findParameter (*target, "Reverb Mode")->getCurrentValueAsText(), "Stadium");
    EXPECT_EQ (findParameter (*target, "Output")->getCurrentValueAsText(), "+12.0 dB");
}

TEST (HostedPlugin, AcceptsMatchingMonoOrStereoOnly)
{
    const auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    // A VST3 host switches a bus off rather than offering it with no channels.
    for (const auto& c : busLayoutCases())
    {
        if (! c.input.isDisabled())
        {
            EXPECT_EQ (plugin->checkBusesLayoutSupported (c.layout()), c.accepted) << c.describe();
        }
    }
}

TEST (HostedPlugin, BypassAllPassesAudioUntouched)
{
    const auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);

    findParameter (*plugin, "Bypass All")->setValueNotifyingHost (1.0f);
    plugin->prepareToPlay (48000.0, 512);

    juce::MidiBuffer midi;
    for (int block = 0; block < 4; ++block)
    {
        auto buffer = noiseBlock (2, 512);
        const auto input = buffer;
        plugin->processBlock (buffer, midi);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                ASSERT_EQ (buffer.getSample (channel, i), input.getSample (channel, i)) << "block " << block;
    }

    plugin->releaseResources();
}

TEST (HostedPlugin, OpensAndClosesItsEditorRepeatedly)
{
    // The editor keeps its width in the user's preferences: never the real user's here.
    const TemporaryHome home;
    const auto plugin = HostedPlugin::load();
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    for (int round = 0; round < 3; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);

        // A host shows the plug-in's view in a window of its own.
        editor->addToDesktop (0);
        editor->setVisible (true);
        pumpMessages (200);

        EXPECT_GE (editor->getWidth(), 200) << round;
        EXPECT_LE (editor->getWidth(), 800) << round;
        EXPECT_NEAR (static_cast<double> (editor->getWidth()) / editor->getHeight(), 0.57, 0.01) << round;

        juce::AudioBuffer<float> buffer (2, 512);
        buffer.clear();
        juce::MidiBuffer midi;
        plugin->processBlock (buffer, midi);

        editor->removeFromDesktop();
        editor.reset();
        pumpMessages (50);
        EXPECT_EQ (plugin->getActiveEditor(), nullptr) << round;
    }

    plugin->releaseResources();
}

/** A host's transport, playing or stopped. */
class Transport : public juce::AudioPlayHead
{
public:
    explicit Transport (bool isPlaying) : playing (isPlaying) {}

    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo position;
        position.setIsPlaying (playing);
        return position;
    }

private:
    bool playing;
};

TEST (HostedPlugin, ANonFiniteValueFromTheHostKeepsTheLastValue)
{
    constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
    constexpr auto infinity = std::numeric_limits<float>::infinity();

    struct Case
    {
        bool playing;
        std::vector<float> values;
    };

    // While the transport stands still, JUCE's VST3 wrapper clamps what the edit controller receives into
    // [0, 1] before the plug-in sees it, so there only a NaN still arrives as such; while it plays, the processor
    // takes every value from the host's queue unclamped.
    const Case cases[] = { { true, { notANumber, infinity, -infinity } }, { false, { notANumber } } };

    for (const auto& c : cases)
    {
        const auto plugin = HostedPlugin::load();
        const auto restored = HostedPlugin::load();
        ASSERT_NE (plugin, nullptr);
        ASSERT_NE (restored, nullptr);
        Transport transport (c.playing);
        plugin->setPlayHead (&transport);
        plugin->prepareToPlay (48000.0, 512);

        const auto& parameters = plugin->getParameters();
        ASSERT_GE (parameters.size(), numPublished);
        juce::MidiBuffer midi;
        const auto process = [&]
        {
            auto block = noiseBlock (2, 512);
            plugin->processBlock (block, midi);
            pumpMessages (40); // the host hands values on to the edit controller on its message thread
            return Signals::allFinite (block);
        };

        for (int index = 0; index < numPublished; ++index)
            parameters[index]->setValue (published[index].otherSetting);
        ASSERT_TRUE (process());

        std::vector<juce::String> texts;
        for (int index = 0; index < numPublished; ++index)
            texts.push_back (parameters[index]->getCurrentValueAsText());

        for (const auto bad : c.values)
        {
            for (int index = 0; index < numPublished; ++index)
                parameters[index]->setValue (bad);

            ASSERT_TRUE (process()) << bad;

            // The host's own copy keeps what it sent; the plug-in's text for it is that of the value it holds.
            for (int index = 0; index < numPublished; ++index)
                EXPECT_EQ (parameters[index]->getCurrentValueAsText(), texts[static_cast<size_t> (index)])
                    << parameters[index]->getName (100) << " " << bad << (c.playing ? ", playing" : ", stopped");

            // What the plug-in holds, as a host reads it back from a saved project.
            juce::MemoryBlock state;
            plugin->getStateInformation (state);
            restored->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
            for (int index = 0; index < numPublished; ++index)
                EXPECT_NEAR (restored->getParameters()[index]->getValue(), published[index].otherSetting, 1.0e-6f)
                    << parameters[index]->getName (100) << " " << bad << (c.playing ? ", playing" : ", stopped");
        }

        plugin->setPlayHead (nullptr);
    }
}

TEST (HostedPlugin, NeitherANonFiniteParameterNorAHugeInputLeavesTheOutputStuck)
{
    constexpr int blocks = 2 * 48000 / 512;
    juce::MidiBuffer midi;

    const auto nonFiniteSamples =
        [&] (std::function<void (juce::AudioPluginInstance&, juce::AudioBuffer<float>&, int)> event)
    {
        const auto plugin = HostedPlugin::load();
        plugin->prepareToPlay (48000.0, 512);
        auto count = 0;
        for (int block = 0; block < blocks; ++block)
        {
            auto buffer = Signals::noise (2, 512, block + 1);
            event (*plugin, buffer, block);
            plugin->processBlock (buffer, midi);
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    count += std::isfinite (buffer.getSample (channel, i)) ? 0 : 1;
        }
        return count;
    };

    for (int index = 0; index < numPublished; ++index)
    {
        const auto count = nonFiniteSamples (
            [index] (juce::AudioPluginInstance& plugin, juce::AudioBuffer<float>&, int block)
            {
                if (block == 5)
                    plugin.getParameters()[index]->setValue (std::numeric_limits<float>::quiet_NaN());
                if (block == 10)
                    plugin.getParameters()[index]->setValue (0.5f);
            });
        EXPECT_EQ (count, 0) << "parameter " << index;
    }

    const auto count = nonFiniteSamples (
        [] (juce::AudioPluginInstance&, juce::AudioBuffer<float>& buffer, int block)
        {
            if (block == 5)
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 200; i < 300; ++i)
                        buffer.setSample (channel, i, 3.0e38f);
        });
    EXPECT_EQ (count, 0) << "huge input";
}

TEST (FactoryPresets, Vst3PresetFilesSetEveryParameterThroughJucesVst3Hosting)
{
    constexpr int blockSize = 512;
    const auto presets = factoryPresets();
    const juce::File folder (BREVANE_VST3_PRESETS);

    // One file per preset, named after it, and nothing else.
    juce::StringArray expectedFiles, files;
    for (const auto& preset : presets)
        expectedFiles.add (preset.name + ".vstpreset");
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*"))
        files.add (file.getFileName());
    expectedFiles.sort (false);
    files.sort (false);
    EXPECT_EQ (files, expectedFiles);

    const auto plugin = HostedPlugin::load (48000.0, blockSize);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, blockSize);
    auto silence = Signals::silence (2, blockSize);
    juce::MidiBuffer midi;

    for (const auto& preset : presets)
    {
        // Every parameter the preset names is first set far from its value, so that loading it must move them all.
        std::vector<juce::String> ids;
        for (const auto& entry : preset.texts)
            ids.push_back (entry.first);
        const auto parameters = parametersByID (*plugin, ids);

        for (const auto& [id, text] : preset.texts)
        {
            ASSERT_NE (parameters.at (id), nullptr) << id;
            auto& parameter = *parameters.at (id);
            parameter.setValue (parameter.getValueForText (text) < 0.5f ? 1.0f : 0.0f);
        }
        plugin->processBlock (silence, midi);

        juce::MemoryBlock file;
        ASSERT_TRUE (folder.getChildFile (preset.name + ".vstpreset").loadFileAsData (file)) << preset.name;
        ASSERT_TRUE (loadVst3Preset (*plugin, file)) << preset.name;

        for (const auto& [id, text] : preset.texts)
            EXPECT_EQ (parameters.at (id)->getCurrentValueAsText(), text) << preset.name << ", " << id;
    }
}

TEST (Lv2Bundle, SoundsBitForBitLikeTheVst3)
{
    using namespace FormatRenders;

    for (const auto& c : cases)
    {
        const auto vst3 = HostedPlugin::load (sampleRate, blockSize);
        ASSERT_NE (vst3, nullptr);
        vst3->prepareToPlay (sampleRate, blockSize);

        // To the VST3 normalised within the range the LV2 describes, as every range here is linear.
        std::vector<juce::String> ids;
        for (const auto& setting : c.settings)
            ids.push_back (setting.first);
        const auto parameters = parametersByID (*vst3, ids);
        const Lv2Host lv2 (juce::File (BREVANE_LV2_BUNDLE), lv2Uri, sampleRate, blockSize);

        for (const auto& [id, value] : c.settings)
        {
            ASSERT_NE (parameters.at (id), nullptr) << id;
            const auto range = lv2.describeParameter (parameterUri (id));
            parameters.at (id)->setValue ((value - range.minimum) / (range.maximum - range.minimum));
        }

        auto fromVst3 = input();
        processInBlocks (*vst3, fromVst3, blockSize);
        // Builds for other processors are held to these renders.
        ASSERT_TRUE (save (fromVst3, juce::File (BREVANE_VST3_RENDERS).getChildFile (c.file))) << c.file;

        const auto fromLv2 = throughLv2 (juce::File (BREVANE_LV2_BUNDLE), lv2Uri, c);
        ASSERT_EQ (fromLv2.getNumSamples(), fromVst3.getNumSamples()) << c.name;

        const auto different = differentSamples (fromLv2, fromVst3);
        std::cout << "LV2 against VST3, " << c.name << ": " << 2 * fromVst3.getNumSamples() << " samples compared, "
                  << different << " different\n";
        EXPECT_EQ (different, 0) << c.name;
        // The reverb must have rung: identical silence would prove nothing.
        EXPECT_GT (Signals::energy (fromLv2, 0, static_cast<int> (sampleRate) / 2, 4800), 1.0e-6) << c.name;
    }
}
