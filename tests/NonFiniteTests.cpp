#include "support/ProcessorFixture.h"
#include "support/Signals.h"

namespace
{
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
constexpr float notNumbers[] = { notANumber, infinity, -infinity };

/** A value other than the default for each parameter, so a fall back to the default would show. */
float settingFor (const juce::RangedAudioParameter& parameter)
{
    return parameter.isBoolean() ? 1.0f : parameter.isDiscrete() ? 0.5f : 0.3f;
}
} // namespace

using ParameterGuard = ProcessorFixture;

TEST_F (ParameterGuard, NoWayInStoresANonFiniteValue)
{
    for (auto* parameter : processor.getParameters())
    {
        auto& ranged = *static_cast<juce::RangedAudioParameter*> (parameter);
        const auto& id = ranged.paramID;
        ranged.setValueNotifyingHost (settingFor (ranged));
        const auto value = ranged.getValue();
        const auto rawValue = raw (id);
        const auto text = ranged.getCurrentValueAsText();

        for (const auto bad : notNumbers)
        {
            // As a host's automation, the edit controller and a script reach it.
            ranged.setValueNotifyingHost (bad);
            static_cast<juce::AudioProcessorParameter&> (ranged).setValue (bad);
            ranged.beginChangeGesture();
            ranged.setValueNotifyingHost (bad);
            ranged.endChangeGesture();

            EXPECT_EQ (ranged.getValue(), value) << id << " " << bad;
            EXPECT_EQ (raw (id), rawValue) << id << " " << bad;
            EXPECT_EQ (ranged.getCurrentValueAsText(), text) << id << " " << bad;
            // A host asking for the text of the value it sent sees what the parameter holds.
            EXPECT_EQ (ranged.getText (bad, 100), text) << id << " " << bad;
        }

        // A finite value afterwards is taken as usual.
        ranged.setValueNotifyingHost (ranged.getDefaultValue());
        EXPECT_NEAR (ranged.getValue(), ranged.getDefaultValue(), 1.0e-6f) << id;
    }
}

TEST (Engine, AValueThatIsNotANumberInsideIsClearedWhenItSurfaces)
{
    // The processor never feeds the engine such a value; fed directly, the engine must not keep it.
    Reverb reverb;
    reverb.prepare (48000.0f);

    constexpr int frames = Reverb::maxRunLength;
    std::array<float, 2 * frames> input {}, output {};
    std::array<float, frames> sizes;
    sizes.fill (0.5f);

    const auto run = [&] (float value)
    {
        input.fill (value);
        reverb.process (input.data(), sizes.data(), output.data(), frames);
        EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float x) { return std::isfinite (x); }));
    };
    const auto silent = [&] { return std::all_of (output.begin(), output.end(), [] (float x) { return x == 0.0f; }); };

    for (int i = 0; i < 100; ++i)
        run (0.25f);

    run (notANumber);
    run (infinity);

    // Once the bad values reach the output every memory is cleared, tail and all: a tail left alone would ring
    // for seconds, this one stops within the longest read of the memories.
    auto runs = 0;
    for (; runs < 48000 / frames && ! silent(); ++runs)
        run (0.0f);

    EXPECT_LT (runs, 48000 / frames);
    for (int i = 0; i < 100; ++i)
    {
        run (0.0f);
        ASSERT_TRUE (silent()) << i;
    }
}

TEST (ProcessBlock, AHugeInputActsAsTheLimitAndNeverOverflows)
{
    // Default settings have no dry part in the output, so the two renderings differ only in their input.
    const auto render = [] (float peak)
    {
        BrevaneAudioProcessor processor;
        processor.prepareToPlay (48000.0, 512);
        auto audio = Signals::noise (2, 2 * 48000, 5);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 10000; i < 10100; ++i)
                audio.setSample (channel, i, i % 2 == 0 ? peak : -peak);

        processInBlocks (processor, audio);
        EXPECT_TRUE (std::isfinite (processor.inputLevel.load())) << peak;
        return audio;
    };

    const auto huge = render (std::numeric_limits<float>::max());
    EXPECT_TRUE (Signals::allFinite (huge));
    EXPECT_TRUE (Signals::identicalBits (huge, render (1.0e9f), 2));
}
