#include "engine/Reverb.h"

#include <gtest/gtest.h>

namespace
{
/** Runs the engine over interleaved stereo frames at a fixed "size", in runs as the processor does, in whatever
    floating-point mode the caller is in. */
std::vector<float> renderAsIs (Reverb& reverb, const std::vector<float>& frames, float size)
{
    std::vector<float> output (frames.size());
    const std::vector<float> sizes (Reverb::maxRunLength, size);
    const auto numFrames = static_cast<int> (frames.size() / 2);

    for (int start = 0; start < numFrames; start += Reverb::maxRunLength)
    {
        const auto length = std::min (Reverb::maxRunLength, numFrames - start);
        reverb.process (frames.data() + 2 * start, sizes.data(), output.data() + 2 * start, length);
    }

    return output;
}

/** The same with the CPU flushing denormals, as in an audio callback. */
std::vector<float> render (Reverb& reverb, const std::vector<float>& frames, float size = 0.5f)
{
    const juce::ScopedNoDenormals noDenormals;
    return renderAsIs (reverb, frames, size);
}

std::vector<float> impulse (int numFrames, float left = 1.0f, float right = 1.0f)
{
    std::vector<float> frames (2 * static_cast<size_t> (numFrames), 0.0f);
    frames[0] = left;
    frames[1] = right;
    return frames;
}

double energy (const std::vector<float>& frames, int startFrame, int numFrames)
{
    double sum = 0.0;
    for (auto i = 2 * static_cast<size_t> (startFrame); i < 2 * static_cast<size_t> (startFrame + numFrames); ++i)
        sum += static_cast<double> (frames[i]) * frames[i];
    return sum;
}

/** An engine prepared at the rate in the given mode, which a switch followed by a preparation makes. */
Reverb preparedIn (int mode, float sampleRate = 48000.0f)
{
    Reverb reverb;
    reverb.prepare (sampleRate);
    reverb.setMode (mode);
    reverb.prepare (sampleRate);
    reverb.updateCutoffs (0.0f, 0.0f);
    return reverb;
}
} // namespace

TEST (ReverbModes, EveryModeFeedsTheLateLoopFromAnExistingTap)
{
    for (int mode = 0; mode < 3; ++mode)
    {
        const auto& settings = ReverbModes::forIndex (mode);
        EXPECT_GE (settings.preLateTap, 0);
        EXPECT_LE (settings.preLateTap, 3);
    }

    EXPECT_EQ (&ReverbModes::forIndex (7), &ReverbModes::hall);
}

TEST (ReverbEngine, StageGainsAndNormalisersFollowTheModeTables)
{
    struct Case
    {
        int mode;
        int channel;
        int stage;
        float gain;
        float lateNormaliser;
        float earlyNormaliser;
    };

    const Case cases[] = {
        { 0, 0, 0, 0.98072f, 1.678571f, 2.48f }, // Hall, the 6.2 ms stage
        { 0, 1, 5, 0.85928f, 1.678571f, 2.48f }, // Hall, the 48.3 ms stage
        { 1, 0, 0, 0.96730f, 1.595714f, 2.36f }, // Stadium, 11 ms
        { 2, 0, 4, 0.70990f, 1.565714f, 2.38f }, // Room, 31 ms
        { 2, 1, 4, 0.70990f, 1.515714f, 2.38f },
    };

    for (const auto& c : cases)
    {
        auto reverb = preparedIn (c.mode);
        EXPECT_NEAR (reverb.getLateGain (c.channel, c.stage), c.gain, 1.0e-5f) << c.mode;
        EXPECT_NEAR (reverb.getLateNormaliser (c.channel), c.lateNormaliser, 1.0e-6f) << c.mode;
        EXPECT_NEAR (reverb.getEarlyNormaliser (c.channel), c.earlyNormaliser, 1.0e-6f) << c.mode;

        // Dream triples the time scale and the decay alike, so the gains stay.
        reverb.setDream (true);
        EXPECT_NEAR (reverb.getLateGain (c.channel, c.stage), c.gain, 1.0e-5f) << c.mode;
    }
}

/** The longest delay, in milliseconds, that a table of times asks of its memory in any mode: the largest entry,
    stretched as the engine stretches it at its extremes. */
template <size_t N>
double longestOf (const std::function<const StereoTable<N>&(const ReverbSettings&)>& table,
                  const std::function<double (const ReverbSettings&, size_t entry)>& stretch)
{
    auto longest = 0.0;
    for (int mode = 0; mode < 3; ++mode)
    {
        const auto& settings = ReverbModes::forIndex (mode);
        for (const auto& channel : table (settings))
            for (size_t entry = 0; entry < N; ++entry)
                longest = std::max (longest, channel[entry] * stretch (settings, entry));
    }
    return longest;
}

TEST (ReverbEngine, MemoriesHoldTheLongestDelaysOfEveryModeAndLittleMore)
{
    // "size" 1 and dream stretch the taps after the first and the late stages by three times the mode's time
    // scale, modulation lengthens the diffusion and late reads by their depths, and the diffusion span is the
    // mode's longest.
    const auto taps = longestOf<4> (
        [](const ReverbSettings& mode) -> auto& { return mode.tapTimes; },
        [] (const ReverbSettings& mode, size_t tap) { return tap == 0 ? 1.0 : 3.0 * mode.sizeTimeScale; });
    const auto diffusion = longestOf<8> (
        [](const ReverbSettings& mode) -> auto& { return mode.diffusionTimes; },
        [] (const ReverbSettings& mode, size_t)
        { return static_cast<double> (mode.diffusionMaxTime) * (1.0 + mode.diffusionDepth); });
    const auto late = longestOf<7> (
        [](const ReverbSettings& mode) -> auto& { return mode.late.delayTimes; },
        [] (const ReverbSettings& mode, size_t)
        { return 3.0 * mode.sizeTimeScale * (1.0 + static_cast<double> (mode.lateDepth)); });
    const auto preLate = longestOf<6> (
        [](const ReverbSettings& mode) -> auto& { return mode.preLateTimes; },
        [] (const ReverbSettings&, size_t) { return 1.0; });

    EXPECT_NEAR (taps, 71.0 * 3.5 * 3.0, 1.0e-3);
    EXPECT_NEAR (late, 71.0 * 3.5 * 3.0 * 1.008, 1.0e-3);

    for (const auto rate : { 8000.0f, 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 384000.0f })
    {
        const std::pair<double, int (Reverb::*)() const noexcept> memories[] = {
            { taps, &Reverb::getTapBufferSize },
            { diffusion, &Reverb::getDiffusionBufferSize },
            { late, &Reverb::getLateBufferSize },
            { preLate, &Reverb::getPreLateBufferSize },
        };

        for (int mode = 0; mode < 3; ++mode)
        {
            // Whichever mode is prepared, a later switch may ask for the longest delays of the others.
            const auto reverb = preparedIn (mode, rate);

            for (const auto& [milliseconds, held] : memories)
            {
                // A read's older neighbour lies two samples beyond its whole part; a power of two holds it at
                // less than twice the length needed.
                const auto needed = std::floor (milliseconds * rate / 1000.0) + 2.0;
                const auto size = static_cast<double> ((reverb.*held)());
                EXPECT_GE (size, needed) << rate << " " << mode << " " << milliseconds;
                EXPECT_LT (size, 2.0 * (needed + 1.0)) << rate << " " << mode << " " << milliseconds;
            }
        }
    }
}

TEST (ReverbEngine, TapPositionsFollowSizeExceptTheFirst)
{
    auto reverb = preparedIn (0, 44100.0f);
    const float expected[] = { 286.65f, 1278.9f, 1543.5f, 2557.8f };

    for (int tap = 0; tap < 4; ++tap)
        EXPECT_NEAR (reverb.getTapDelay (0, tap), expected[tap], 0.01f) << tap;

    EXPECT_EQ (reverb.scalingFor (0.0f).sizeScale, 1.0f);
    EXPECT_EQ (reverb.scalingFor (1.0f).sizeScale, 2.5f);
    EXPECT_EQ (reverb.scalingFor (0.0f).lateGainDivisor, 1.13f);
    EXPECT_EQ (reverb.scalingFor (1.0f).lateGainDivisor, 1.0f);
    EXPECT_NEAR (reverb.scalingFor (1.0f).diffusionSpan, 30.0f * 44.1f, 1.0e-3f);

    // Dream triples the time scale: at size 1 the taps and late lines lie three times further back.
    reverb.setDream (true);
    EXPECT_EQ (reverb.scalingFor (1.0f).sizeScale, 7.5f);
}

TEST (ReverbEngine, ModeSwitchRetunesWithoutRebuildingAndPreparationSettlesIt)
{
    constexpr auto rate = 48000.0f;
    auto reverb = preparedIn (0, rate);
    auto input = impulse (24000);
    render (reverb, input);

    // Prepared in Hall: the preparation's rate scales are in force.
    EXPECT_FLOAT_EQ (reverb.getDiffusionModulator (0, 0).getFrequency(), 0.0890208f * 5.0f);
    EXPECT_FLOAT_EQ (reverb.getLateModulator (0, 0).getFrequency(), 0.0708474f * 4.0f);

    reverb.setMode (0);
    EXPECT_FLOAT_EQ (reverb.getDiffusionModulator (0, 0).getFrequency(), 0.0890208f * 5.0f);

    const auto before = reverb.getDiffusionModulator (1, 3);
    reverb.setMode (1);
    const auto after = reverb.getDiffusionModulator (1, 3);

    EXPECT_EQ (after.getValue(), before.getValue());
    EXPECT_EQ (after.isRising(), before.isRising());
    EXPECT_EQ (reverb.getDiffusionModulator (0, 0).getFrequency(), 0.12083f);
    EXPECT_EQ (reverb.getLateModulator (0, 0).getFrequency(), 0.102154f);
    EXPECT_NEAR (reverb.getTapDelay (0, 0), 13.0f * 48.0f, 1.0e-3f);
    EXPECT_NEAR (reverb.getTapDelay (0, 3), 65.0f * 48.0f, 1.0e-3f);
    EXPECT_EQ (reverb.getPreLateDelay (1, 0), 0.0f); // Hall's, kept until the next preparation

    // The memories were kept: the tail rings on through the switch.
    const auto tail = render (reverb, std::vector<float> (2 * 4800, 0.0f));
    EXPECT_GT (energy (tail, 0, 4800), 1.0e-6);

    reverb.prepare (rate);
    EXPECT_FLOAT_EQ (reverb.getDiffusionModulator (0, 0).getFrequency(), 0.12083f * 2.0f);
    EXPECT_NEAR (reverb.getPreLateDelay (1, 0), 12.0f * 48.0f, 1.0e-3f);
}

TEST (ReverbEngine, DreamTogglesWithoutTouchingMemoriesOrModulators)
{
    auto toggled = preparedIn (0);
    auto untouched = preparedIn (0);
    const auto input = impulse (6000);
    render (toggled, input);
    render (untouched, input);

    toggled.setDream (true);

    // While it lasts, dreaming changes the sound: the delays stretch and the early reflections drop out.
    const std::vector<float> silence (2 * 6000, 0.0f);
    auto dreaming = toggled;
    auto awake = untouched;
    EXPECT_NE (render (dreaming, silence), render (awake, silence));

    toggled.setDream (false);
    EXPECT_EQ (render (toggled, silence), render (untouched, silence));
}

TEST (ReverbEngine, LeftImpulseReachesTheRightOnlyThroughDiffusion)
{
    constexpr auto rate = 48000.0f;
    constexpr auto size = 0.5f;
    auto reverb = preparedIn (0, rate);
    const auto output = render (reverb, impulse (4000, 1.0f, 0.0f), size);

    auto firstLeft = 0;
    while (output[2 * static_cast<size_t> (firstLeft)] == 0.0f)
        ++firstLeft;

    // The first tap brings the impulse to the left output; a diffusion stage's right memory, holding the left
    // feed, brings it across one read position plus one sample later at the earliest.
    const auto& hall = ReverbModes::hall;
    const auto span = reverb.scalingFor (size).diffusionSpan;
    const auto shortest = *std::min_element (hall.diffusionTimes[1].begin(), hall.diffusionTimes[1].end()) * span
                          * (1.0f - hall.diffusionDepth);
    const auto earliest = firstLeft + static_cast<int> (shortest) + 1;

    EXPECT_EQ (firstLeft, static_cast<int> (6.5f * 48.0f));
    for (int t = 0; t < earliest; ++t)
        ASSERT_EQ (output[2 * static_cast<size_t> (t) + 1], 0.0f) << t;
    EXPECT_GT (energy (output, earliest, 200), 0.0);
}

TEST (ReverbEngine, ExplicitAndCpuDenormalFlushingGiveTheSameSound)
{
    // Without the CPU's flushing the engine flushes each result itself; with ordinary signals nothing differs.
    ASSERT_FALSE (VH::cpuFlushesDenormals());
    auto explicitly = preparedIn (1);
    auto byCpu = preparedIn (1);
    const auto input = impulse (24000, 0.7f, -0.4f);

    EXPECT_EQ (renderAsIs (explicitly, input, 0.8f), render (byCpu, input, 0.8f));
}

TEST (ReverbEngine, FlushSilencesTheTailWithinASample)
{
    // Before any preparation there is nothing to silence, and nothing that a preparation builds is disturbed.
    Reverb flushedEarly;
    flushedEarly.flush();
    flushedEarly.prepare (48000.0f);
    flushedEarly.updateCutoffs (0.0f, 0.0f);
    auto neverFlushed = preparedIn (0);
    EXPECT_EQ (render (flushedEarly, impulse (4800)), render (neverFlushed, impulse (4800)));

    auto flushed = preparedIn (0);
    auto ringing = preparedIn (0);
    const auto input = impulse (48000);
    render (flushed, input);
    render (ringing, input);

    flushed.flush();
    const std::vector<float> silence (2 * 4800, 0.0f);
    const auto after = render (flushed, silence);
    const auto reference = render (ringing, silence);

    // The memories are silent from the next sample; only the loop's one-sample state, which a flush keeps, rings
    // on faintly.
    EXPECT_LT (energy (after, 1, 4799), 1.0e-3 * energy (reference, 1, 4799));
}

TEST (ReverbEngine, TailLengthCoversTheFallOf60dBInEveryModeAndDream)
{
    constexpr auto rate = 12000.0f;
    constexpr int window = 120; // 10 ms

    for (int mode = 0; mode < 3; ++mode)
    {
        for (const auto dream : { false, true })
        {
            auto reverb = preparedIn (mode, rate);
            reverb.setDream (dream);
            const auto tail = Reverb::tailLengthSeconds (mode, dream);
            EXPECT_GE (tail, ReverbModes::forIndex (mode).decayTime * (dream ? 3.0 : 1.0) / 1000.0);

            const auto tailFrames = static_cast<int> (tail * rate);
            const auto output = render (reverb, impulse (tailFrames + 10 * window), 1.0f);

            auto peak = 0.0;
            for (int start = 0; start + window <= tailFrames; start += window)
                peak = std::max (peak, energy (output, start, window));

            for (int start = tailFrames; start + window <= tailFrames + 10 * window; start += window)
                ASSERT_LT (energy (output, start, window), 1.0e-6 * peak) << mode << " " << dream;
        }
    }
}
