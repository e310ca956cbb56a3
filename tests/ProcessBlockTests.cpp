/*
 * Tests the audio processor and its bare engine by running noise and silence through them in
 * 512-sample blocks and comparing the results bit for bit or by energy. `process` drives the
 * processor through consecutive host-sized blocks. `render` drives a freshly prepared or given
 * `BrevaneEngine`, calling `startBlock` and then `process` for each block. This lets a processor
 * run and an engine run with the same `Parameters` be set side by side. `Prepared` gives a
 * processor that is already prepared at a rate, for tests that compare two processors fed the same
 * input. The tests cover pad geometry, parameter routing, bypass, mono buses, flush and reset,
 * sample-rate limits, tail length and input metering.
 */
#include "support/HostActions.h"
#include "support/Signals.h"

#include <gtest/gtest.h>

namespace
{
// Default sample rate for every helper, so processor and engine runs line up sample for sample.
constexpr double rate = 48000.0;
// Shared by the processor's `prepareToPlay` and the engine's block loop, so both see the same
// block boundaries.
constexpr int blockSize = 512;

using Parameters = BrevaneEngine::Parameters;

/** Processes consecutive blocks of a long input and returns what came out. */
juce::AudioBuffer<float> process (BrevaneAudioProcessor& processor, juce::AudioBuffer<float> audio)
{
    // The buffer is taken by value and processed in place, so the caller's input stays untouched
    // for reuse.
    processInBlocks (processor, audio, blockSize);
    return audio;
}

/** Runs a long input through the engine in consecutive blocks, each started with the same parameters, as a host's
    callback would (the CPU flushing denormals). A single channel is a mono bus. */
juce::AudioBuffer<float> render (BrevaneEngine& engine, const Parameters& parameters, juce::AudioBuffer<float> audio)
{
    const juce::ScopedNoDenormals noDenormals;
    auto* left = audio.getWritePointer (0);
    // With a one-channel buffer, `left` and `right` both point at channel 0.
    auto* right = audio.getWritePointer (audio.getNumChannels() - 1);

    // The last block may be shorter: 1000 samples run as 512 and then 488.
    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        // Called before every block with the same settings, so smoothing starts from identical
        // targets each time.
        engine.startBlock (parameters);
        engine.process (left + start, right + start, std::min (blockSize, audio.getNumSamples() - start));
    }

    return audio;
}

/** An engine prepared with the parameters, then run on the audio. */
juce::AudioBuffer<float>
    render (const Parameters& parameters, const juce::AudioBuffer<float>& audio, double sampleRate = rate)
{
    BrevaneEngine engine;
    // The engine is prepared with the same parameters that every block then receives.
    engine.prepare (sampleRate, parameters);
    return render (engine, parameters, audio);
}

// Builds a buffer with seed-3 noise in the first `noiseSamples` and zeros after it, so a tail can
// be measured once the input stops.
juce::AudioBuffer<float> noiseThenSilence (int noiseSamples, int silentSamples, int channels = 2)
{
    auto audio = Signals::silence (channels, noiseSamples + silentSamples);
    const auto noise = Signals::noise (channels, noiseSamples, 3);
    for (int channel = 0; channel < channels; ++channel)
        audio.copyFrom (channel, 0, noise, channel, 0, noiseSamples);
    return audio;
}

struct Prepared
{
    explicit Prepared (double sampleRate = rate) { processor.prepareToPlay (sampleRate, blockSize); }

    BrevaneAudioProcessor processor;
};
} // namespace

TEST (PadGeometry, PlacesTheSoundFromThePadPosition)
{
    struct Case
    {
        float x, y, rvrb;
        float padRadius, reverbAmount, centreWeight, left, right;
    };

    // Each row gives the pad position and `rvrb` first, then the expected outputs. At the
    // defaults, x = y = 0.5, the centre weight is 1 and both side amounts are 0.
    const Case cases[] = {
        { 0.5f, 0.5f, 0.5f, 0.2f, 0.11f, 1.0f, 0.0f, 0.0f },        // the defaults
        { 1.0f, 0.5f, 0.5f, 0.76569f, 0.42113f, 0.0f, 1.0f, 0.0f }, // right edge: the left side is far
        { 0.0f, 0.5f, 0.5f, 0.76569f, 0.42113f, 0.0f, 0.0f, 1.0f },
        { 0.55f, 0.5f, 0.0f, 0.25657f, 0.025657f, 0.9f, 0.5f, 0.0f },
        { 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, 0.0f }, // corners
        { 0.0f, 0.0f, 0.0f, 1.0f, 0.1f, 0.0f, 0.0f, 1.0f },
        { 0.75f, 0.0f, 0.5f, 0.83246f, 0.45785f, 0.5f, 0.5f, 0.0f }, // side band 0.5 wide at the bottom
    };

    for (const auto& c : cases)
    {
        const auto pad = PadGeometry::fromPosition (c.x, c.y, c.rvrb);
        EXPECT_NEAR (pad.padRadius, c.padRadius, 1.0e-5f) << c.x << " " << c.y;
        EXPECT_NEAR (pad.reverbAmount, c.reverbAmount, 1.0e-5f) << c.x << " " << c.y;
        EXPECT_NEAR (pad.centreWeight, c.centreWeight, 1.0e-6f) << c.x << " " << c.y;
        EXPECT_NEAR (pad.sideAmounts[0], c.left, 1.0e-5f) << c.x << " " << c.y;
        EXPECT_NEAR (pad.sideAmounts[1], c.right, 1.0e-5f) << c.x << " " << c.y;
    }
}

// Written out rather than read from the table, so a row that drives the wrong engine value fails.
TEST (ProcessBlock, EachParameterDrivesTheEngineValueOfItsName)
{
    struct Case
    {
        const char* id;
        float Parameters::*field;
        float raw;
    };

    const Case cases[] = {
        { "x", &Parameters::x, 0.9f },
        { "y", &Parameters::y, 0.2f },
        { "rvrb", &Parameters::rvrb, 0.8f },
        { "damp", &Parameters::damp, 0.7f },
        { "clean", &Parameters::clean, 0.6f },
        { "size", &Parameters::size, 0.9f },
        { "reverbMode", &Parameters::reverbMode, 2.0f },
        { "mix", &Parameters::mix, 0.4f },
        { "output", &Parameters::output, -0.5f },
        { "bypassAll", &Parameters::bypassAll, 1.0f },
        { "dream", &Parameters::dream, 1.0f },
    };

    // One shared input: 24 blocks of seed-5 noise.
    const auto input = Signals::noise (2, 24 * blockSize, 5);

    for (const auto& c : cases)
    {
        BrevaneAudioProcessor processor;
        // The value is set before `prepareToPlay`, so the processor starts at it, just as
        // `render`'s engine is prepared with it.
        setRaw (processor, c.id, c.raw);
        processor.prepareToPlay (rate, blockSize);

        // The value as the parameter holds it, snapped to its steps.
        const auto held = processor.parameters.getRawParameterValue (c.id)->load();
        // Stops the case if the parameter snapped the raw value to a different step, since the
        // comparison would then test the wrong value.
        ASSERT_NEAR (held, c.raw, 1.0e-6f) << c.id;
        Parameters parameters;
        // Only this one field differs from the default `Parameters`. A processor that routed the
        // id to another field would therefore render different bits.
        parameters.*c.field = held;

        EXPECT_TRUE (Signals::identicalBits (process (processor, input), render (parameters, input), 2)) << c.id;
    }
}

TEST (ProcessBlock, BypassAndMixZeroReturnTheInputBitForBitButNeverANaN)
{
    const std::pair<float Parameters::*, float> settings[] = { { &Parameters::bypassAll, 1.0f },
                                                               { &Parameters::mix, 0.0f } };

    for (const auto& [member, value] : settings)
    {
        Parameters parameters;
        parameters.*member = value;
        // Settings away from their defaults, which would audibly change the output if any
        // processing took place.
        parameters.x = 0.9f;
        parameters.y = 0.1f;
        parameters.output = 0.7f;

        auto input = Signals::noise (2, 8 * blockSize, 4);
        // A huge but finite sample is copied into `expected` too, so it must pass unchanged. The
        // NaN and infinity are added to the input only afterwards, and are expected as zeros.
        input.setSample (1, 100, 3.0e38f);
        auto expected = input;
        input.setSample (0, 700, std::numeric_limits<float>::quiet_NaN());
        input.setSample (1, 900, std::numeric_limits<float>::infinity());
        expected.setSample (0, 700, 0.0f);
        expected.setSample (1, 900, 0.0f);
        const auto output = render (parameters, input);

        EXPECT_TRUE (Signals::identicalBits (expected, output, 2)) << (value == 0.0f ? "mix 0" : "bypass");
    }
}

TEST (ProcessBlock, NoReverbAtAllWithRvrbZero)
{
    // The output then owes nothing to the reverb: no mode, dream or size changes a bit of it.
    const auto renderWith = [] (float mode, float dream, float size)
    {
        Parameters parameters;
        parameters.rvrb = 0.0f;
        parameters.reverbMode = mode;
        parameters.dream = dream;
        parameters.size = size;
        parameters.x = 0.8f;
        // Four blocks of noise followed by eight of silence, so the final block holds only what
        // rings on.
        return render (parameters, noiseThenSilence (4 * blockSize, 8 * blockSize));
    };

    const auto hall = renderWith (0.0f, 0.0f, 0.5f);
    // Every mode, dream and size combination is compared with the first render; any difference
    // would show that the reverb still contributes.
    EXPECT_TRUE (Signals::identicalBits (hall, renderWith (1.0f, 1.0f, 1.0f), 2));
    EXPECT_TRUE (Signals::identicalBits (hall, renderWith (2.0f, 0.0f, 0.0f), 2));

    // Once the input stops, the short output filters settle to silence: nothing rings on.
    EXPECT_EQ (Signals::energy (hall, 0, 11 * blockSize, blockSize), 0.0);
}

TEST (ProcessBlock, MonoBusGivesTheRightChannelOfTheStereoResult)
{
    Prepared stereo;
    BrevaneAudioProcessor mono;
    ASSERT_TRUE (useMonoBuses (mono));
    mono.prepareToPlay (rate, blockSize);

    const auto single = Signals::noise (1, 16 * blockSize, 6);
    // The mono signal is copied into both channels, so the stereo run sees the same signal on each
    // side.
    juce::AudioBuffer<float> doubled (2, single.getNumSamples());
    doubled.copyFrom (0, 0, single, 0, 0, single.getNumSamples());
    doubled.copyFrom (1, 0, single, 0, 0, single.getNumSamples());

    const auto fromMono = process (mono, single);
    const auto fromStereo = process (stereo.processor, doubled);

    // Compares the mono result with the stereo right channel bit for bit over the whole length.
    EXPECT_EQ (std::memcmp (fromMono.getReadPointer (0), fromStereo.getReadPointer (1),
                            sizeof (float) * static_cast<size_t> (single.getNumSamples())),
               0);
}

TEST (ProcessBlock, EmptyBlocksChangeOnlyTheParameterState)
{
    Prepared early, late;
    juce::MidiBuffer midi;

    setRaw (early.processor, ParamIDs::reverbMode, 1.0f);
    early.processor.flushRequest.store (true);
    // A zero-sample block: `processBlock` receives no audio at all.
    juce::AudioBuffer<float> empty (2, 0);
    early.processor.processBlock (empty, midi);
    // The flush is still pending because no sample was processed to honour it.
    EXPECT_TRUE (early.processor.flushRequest.load()); // honoured after a sample; there was none

    // `late` gets the same settings and flush request without the empty block. Identical output
    // then shows that the empty block changed nothing beyond the parameter state.
    setRaw (late.processor, ParamIDs::reverbMode, 1.0f);
    late.processor.flushRequest.store (true);

    const auto input = Signals::noise (2, 8 * blockSize, 7);
    EXPECT_TRUE (Signals::identicalBits (process (early.processor, input), process (late.processor, input), 2));
}

TEST (ProcessBlock, EverySampleRateStaysFiniteAndDecays)
{
    Parameters parameters;
    parameters.reverbMode = 2.0f;
    parameters.rvrb = 1.0f;
    parameters.x = 0.0f;
    parameters.y = 0.0f;

    for (const auto sampleRate : { 8000.0, 22050.0, 44100.0, 96000.0, 192000.0, 384000.0 })
    {
        // A quarter second of noise followed by 2.5 s of silence. At 8000 Hz that is 2000 noise
        // samples and 20000 silent ones.
        const auto noise = static_cast<int> (sampleRate / 4);
        const auto output =
            render (parameters, noiseThenSilence (noise, static_cast<int> (sampleRate * 2.5)), sampleRate);
        // A 50 ms window: 400 samples at 8000 Hz.
        const auto window = static_cast<int> (sampleRate / 20);

        EXPECT_TRUE (Signals::allFinite (output)) << sampleRate;
        // `loud` is the last window of the noise. `last` is the final window of the run, which
        // must be a billion times (90 dB) quieter.
        const auto loud = Signals::energy (output, 0, noise - window, window);
        const auto last = Signals::energy (output, 0, output.getNumSamples() - window, window);
        EXPECT_GT (loud, 0.0) << sampleRate;
        EXPECT_LT (last, 1.0e-9 * loud) << sampleRate;
    }
}

TEST (ProcessBlock, NonFiniteInputEntersAsSilence)
{
    const Parameters defaults;
    // A named engine is kept so its input level can be read after the run.
    BrevaneEngine faulty;
    faulty.prepare (rate, defaults);

    auto withFaults = Signals::noise (2, 16 * blockSize, 8);
    auto withZeros = withFaults;
    const std::pair<int, float> faults[] = { { 10, std::numeric_limits<float>::quiet_NaN() },
                                             { 600, std::numeric_limits<float>::infinity() },
                                             { 601, -std::numeric_limits<float>::infinity() },
                                             { 2000, std::numeric_limits<float>::quiet_NaN() } };

    // Each fault is placed in both channels at the same sample, and the copy gets a zero there.
    for (const auto& [sample, value] : faults)
        for (int channel = 0; channel < 2; ++channel)
        {
            withFaults.setSample (channel, sample, value);
            withZeros.setSample (channel, sample, 0.0f);
        }

    const auto output = render (faulty, defaults, withFaults);
    EXPECT_TRUE (Signals::allFinite (output));
    // Matching the run on zeros shows that each non-finite sample is treated exactly as silence.
    EXPECT_TRUE (Signals::identicalBits (output, render (defaults, withZeros), 2));
    EXPECT_TRUE (std::isfinite (faulty.getInputLevel()));
}

TEST (ProcessBlock, FlushRequestSilencesTheTailWithinOneSample)
{
    Prepared flushed, ringing;
    for (auto* processor : { &flushed.processor, &ringing.processor })
        setRaw (*processor, ParamIDs::rvrb, 1.0f);

    // Forty-eight blocks of noise with `rvrb` at 1 build a long tail in both processors before the
    // comparison.
    const auto noise = Signals::noise (2, 48 * blockSize, 9);
    process (flushed.processor, noise);
    process (ringing.processor, noise);

    flushed.processor.flushRequest.store (true);
    const auto after = process (flushed.processor, Signals::silence (2, 10 * blockSize));
    const auto reference = process (ringing.processor, Signals::silence (2, 10 * blockSize));

    // The flag is cleared once the flush has been carried out.
    EXPECT_FALSE (flushed.processor.flushRequest.load());
    for (int channel = 0; channel < 2; ++channel)
    {
        // The first sample is processed before the flush, so it still carries the tail.
        EXPECT_EQ (after.getSample (channel, 0), reference.getSample (channel, 0));
        // Energy from sample 1 over 4800 samples (100 ms at 48 kHz) must be below a thousandth of
        // the ringing reference.
        EXPECT_LT (Signals::energy (after, channel, 1, 4800), 1.0e-3 * Signals::energy (reference, channel, 1, 4800));
    }
}

TEST (ProcessBlock, ResetSilencesTheTailButKeepsTheSettings)
{
    Prepared reset, ringing;
    for (auto* processor : { &reset.processor, &ringing.processor })
    {
        setRaw (*processor, ParamIDs::rvrb, 1.0f);
        setRaw (*processor, ParamIDs::reverbMode, 1.0f);
        setRaw (*processor, ParamIDs::x, 0.9f);
    }

    const auto noise = Signals::noise (2, 48 * blockSize, 10);
    process (reset.processor, noise);
    process (ringing.processor, noise);

    // Called between blocks, as a host would. Its effect on the parameters is checked before any
    // more audio runs.
    reset.processor.reset();
    EXPECT_EQ (reset.processor.parameters.getRawParameterValue (ParamIDs::reverbMode)->load(), 1.0f);
    EXPECT_NEAR (reset.processor.parameters.getRawParameterValue (ParamIDs::x)->load(), 0.9f, 1.0e-6f);

    const auto after = process (reset.processor, Signals::silence (2, 10 * blockSize));
    const auto reference = process (ringing.processor, Signals::silence (2, 10 * blockSize));
    // Measured from sample 0, unlike the flush test, because the reset takes effect before the
    // next block starts.
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_LT (Signals::energy (after, channel, 0, 4800), 1.0e-3 * Signals::energy (reference, channel, 0, 4800));
}

TEST (ProcessBlock, UnusableSampleRatesLeaveTheProcessorAsItWas)
{
    // Zero, negative, NaN, infinite and vanishingly small rates are all expected to be refused.
    for (const auto badRate :
         { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1.0e-60 })
    {
        // Unprepared, blocks still pass untouched.
        BrevaneAudioProcessor unprepared;
        unprepared.prepareToPlay (badRate, blockSize);
        const auto input = Signals::noise (2, 4 * blockSize, 11);
        // The unprepared processor passes its input through unchanged.
        EXPECT_TRUE (Signals::identicalBits (process (unprepared, input), input, 2)) << badRate;

        // Prepared, they carry on exactly as if the call had never come.
        Prepared called, spared;
        process (called.processor, input);
        process (spared.processor, input);
        // The bad call comes between blocks. `spared` never receives it, so identical output shows
        // that no state changed.
        called.processor.prepareToPlay (badRate, blockSize);
        const auto more = Signals::noise (2, 4 * blockSize, 12);
        EXPECT_TRUE (Signals::identicalBits (process (called.processor, more), process (spared.processor, more), 2))
            << badRate;
    }
}

TEST (ProcessBlock, TailLengthFollowsModeAndDream)
{
    struct Case
    {
        float mode, dream;
        double atLeast, atMost;
    };

    // Each row gives mode and dream, then the lower and upper bounds in seconds; dream raises each
    // mode's range roughly threefold.
    const Case cases[] = { { 0.0f, 0.0f, 5.5, 8.0 },   { 0.0f, 1.0f, 16.5, 24.0 }, { 1.0f, 0.0f, 8.0, 12.0 },
                           { 1.0f, 1.0f, 24.0, 34.0 }, { 2.0f, 0.0f, 1.0, 1.5 },   { 2.0f, 1.0f, 3.0, 4.5 } };

    for (const auto& c : cases)
    {
        BrevaneAudioProcessor processor; // unprepared: a host may ask at any time
        setRaw (processor, ParamIDs::reverbMode, c.mode);
        setRaw (processor, ParamIDs::dream, c.dream);
        EXPECT_GE (processor.getTailLengthSeconds(), c.atLeast) << c.mode << " " << c.dream;
        EXPECT_LE (processor.getTailLengthSeconds(), c.atMost) << c.mode << " " << c.dream;
    }
}

TEST (ProcessBlock, InputLevelFollowsTheMonoSumOncePerBlock)
{
    Prepared prepared;
    auto& processor = prepared.processor;
    // The meter reads -90 before any block has run.
    EXPECT_EQ (processor.inputLevel.load(), -90.0f);

    juce::AudioBuffer<float> full (2, blockSize);
    full.clear();
    // Only each channel's final sample is non-zero. A reading of 0 dB shows that the meter takes
    // the level at the block's end.
    full.setSample (0, blockSize - 1, 1.0f);
    full.setSample (1, blockSize - 1, 1.0f);
    process (processor, full);
    EXPECT_EQ (processor.inputLevel.load(), 0.0f); // the block's last sample decides

    process (processor, Signals::silence (2, 96000)); // 4.34 dB per 70 ms down to the floor
    // Two seconds of silence at 48 kHz bring the meter down to its -96 floor.
    EXPECT_EQ (processor.inputLevel.load(), -96.0f);
}
