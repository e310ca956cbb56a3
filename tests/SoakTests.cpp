#include "support/HostActions.h"
#include "support/Mischief.h"
#include "support/Signals.h"
#include "support/TestOptions.h"

#include <gtest/gtest.h>

namespace
{
void setEvery (BrevaneAudioProcessor& processor, const BrevaneEngine::Parameters& values)
{
    for (const auto& spec : parameterTable)
        setRaw (processor, spec.id, values.*spec.field);
}

/** Ordinary settings under which the tail falls quickly: the defaults in the smallest Room, reverb only. */
BrevaneEngine::Parameters settled()
{
    BrevaneEngine::Parameters values;
    values.rvrb = 1.0f;
    values.size = 0.0f;
    values.reverbMode = 2.0f;
    return values;
}

/** Level in dB of one stretch of the output, -infinity for exact silence. */
double levelOf (const juce::AudioBuffer<float>& audio, int start, int length)
{
    const auto meanSquare =
        (Signals::energy (audio, 0, start, length) + Signals::energy (audio, 1, start, length)) / (2.0 * length);
    return meanSquare > 0.0 ? 10.0 * std::log10 (meanSquare) : -std::numeric_limits<double>::infinity();
}

/** Renders silence in 512-frame blocks. */
juce::AudioBuffer<float> renderSilence (BrevaneAudioProcessor& processor, int frames)
{
    auto audio = Signals::silence (2, frames);
    processInBlocks (processor, audio);
    return audio;
}
} // namespace

TEST (Soak, WhateverArrivesTheOutputStaysFiniteAndTheTailDecays)
{
    constexpr juce::int64 seed = 20261213;
    Mischief mischief (seed);
    BrevaneAudioProcessor processor;
    auto rate = mischief.sampleRate();
    processor.prepareToPlay (rate, 8192);

    juce::AudioBuffer<float> buffer (2, 8192);
    juce::MidiBuffer midi;
    const auto blocks = TestOptions::get().soakBlocks;
    const auto& mode = *processor.parameters.getRawParameterValue (ParamIDs::reverbMode);
    auto lastBlocksMode = mode.load();
    auto preparedMode = lastBlocksMode;

    for (int block = 0; block < blocks; ++block)
    {
        if (mischief.chance (0.005f))
        {
            rate = mischief.sampleRate();
            processor.prepareToPlay (rate, 8192);
            preparedMode = lastBlocksMode;
        }

        for (auto* parameter : processor.getParameters())
            parameter->setValueNotifyingHost (mischief.normalisedValue());

        if (mischief.chance (0.03f))
            processor.reset();
        if (mischief.chance (0.03f))
            processor.flushRequest.store (true);

        buffer.setSize (2, mischief.blockSize(), false, false, true);
        mischief.fillInput (buffer, mischief.chance (0.15f));
        processor.processBlock (buffer, midi);
        lastBlocksMode = mode.load();

        ASSERT_TRUE (Signals::allFinite (buffer)) << "seed " << seed << ", block " << block << " at " << rate << " Hz";
        for (auto* parameter : processor.getParameters())
            ASSERT_TRUE (std::isfinite (parameter->getValue())) << "block " << block;
    }

    // The last bad event, as loud as a float gets, then only silence under ordinary settings.
    setEvery (processor, settled());
    buffer.setSize (2, 512);
    mischief.fillInput (buffer, false);
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 100; ++i)
            buffer.setSample (channel, i, std::numeric_limits<float>::max());
    processor.processBlock (buffer, midi);

    // A mode entered while playing keeps the pre-late delays of the mode prepared last, which set how fast its tail
    // falls: the untouched processor is prepared in the mode the soaked one was, then enters the same mode.
    BrevaneAudioProcessor untouched;
    auto preparedIn = settled();
    preparedIn.reverbMode = preparedMode;
    setEvery (untouched, preparedIn);
    untouched.prepareToPlay (rate, 512);
    auto entering = Signals::silence (2, 512);
    untouched.processBlock (entering, midi);
    untouched.prepareToPlay (rate, 512);
    setEvery (untouched, settled());
    auto excitation = Signals::noise (2, 512, 1);
    untouched.processBlock (excitation, midi);

    const auto frames = static_cast<int> (rate * 3.0);
    const auto soakedTail = renderSilence (processor, frames);
    const auto untouchedTail = renderSilence (untouched, frames);
    ASSERT_TRUE (Signals::allFinite (soakedTail));

    // Measured once the smoothers have settled: the tail falls as far as an untouched engine's does, until that
    // one has fallen asleep into exact silence.
    const auto window = static_cast<int> (rate * 0.1);
    const auto from = static_cast<int> (rate * 0.4);
    auto to = frames - window;
    while (to > from + window && std::isinf (levelOf (untouchedTail, to, window)))
        to -= window;
    const auto untouchedFall = levelOf (untouchedTail, from, window) - levelOf (untouchedTail, to, window);
    const auto soakedStart = levelOf (soakedTail, from, window);
    const auto soakedEnd = levelOf (soakedTail, to, window);

    EXPECT_GT (untouchedFall, 60.0);
    EXPECT_LE (soakedEnd, soakedStart - (untouchedFall - 20.0)) << "at " << rate << " Hz";
}
