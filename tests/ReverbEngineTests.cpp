#include "engine/Reverb.h"
#include "support/BitDigest.h"
#include "support/DecayMeasurement.h"

#include <gtest/gtest.h>

#include <cstdint>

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

/** The first frame on which either channel is not silent, or the number of frames if none is. */
int firstSound (const std::vector<float>& frames)
{
    const auto found = std::find_if (frames.begin(), frames.end(), [] (float sample) { return sample != 0.0f; });
    return static_cast<int> ((found - frames.begin()) / 2);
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

// Measured from the impulse response, not read from the mode tables, so a field swapped in a table shows here.
TEST (ReverbModes, DecayTimesAreTheOnesTheUsersGuidePublishes)
{
    struct Case
    {
        int mode;
        float size;
        bool dream;
        double seconds; // T60, as docs/UserGuide.md gives it, to a tenth of a second
    };

    const Case cases[] = {
        { 0, 0.0f, false, 0.8 }, { 0, 0.5f, false, 2.0 }, { 0, 1.0f, false, 5.0 }, { 0, 0.0f, true, 0.8 },
        { 0, 0.5f, true, 4.7 },  { 0, 1.0f, true, 15.1 }, { 1, 0.0f, false, 1.0 }, { 1, 0.5f, false, 2.9 },
        { 1, 1.0f, false, 7.3 }, { 1, 0.0f, true, 1.0 },  { 1, 0.5f, true, 7.4 },  { 1, 1.0f, true, 22.1 },
        { 2, 0.0f, false, 0.4 }, { 2, 0.5f, false, 0.5 }, { 2, 1.0f, false, 0.9 }, { 2, 0.0f, true, 0.4 },
        { 2, 0.5f, true, 1.2 },  { 2, 1.0f, true, 2.7 },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (DecayMeasurement::measure (c.mode, c.dream, c.size).decayTime(), c.seconds, 0.05)
            << "mode " << c.mode << " at size " << c.size << (c.dream ? ", dreaming" : "");
}

// Recorded from the released engine: any change to a mode's table, swapped fields included, changes a response's
// bits, on every processor the product is built for.
TEST (ReverbModes, ImpulseResponsesKeepTheirRecordedBits)
{
    struct Case
    {
        int mode;
        bool dream;
        std::uint64_t fingerprint;
    };

    const Case cases[] = {
        { 0, false, 0x325b62a11d10aac1 }, { 0, true, 0xf546be52eed2c81e },  { 1, false, 0xf46cf6d65b6466ce },
        { 1, true, 0xa5211f424e9247d7 },  { 2, false, 0x392a0d14c4dde539 }, { 2, true, 0x625db1f0d57f86ab },
    };

    // Left then right channel.
    const auto fingerprintOf = [] (const DecayMeasurement::ImpulseResponse& response)
    {
        BitDigest digest;
        digest.add (response.left.data(), response.left.size());
        digest.add (response.right.data(), response.right.size());
        return digest.value();
    };

    for (const auto& c : cases)
    {
        const auto settings = DecayMeasurement::settingsOf (c.mode, c.dream, BrevaneEngine::Parameters {}.size);
        EXPECT_EQ (fingerprintOf (DecayMeasurement::renderImpulse (settings, 2.0)), c.fingerprint)
            << "mode " << c.mode << (c.dream ? ", dreaming" : "");
    }
}

// An impulse's first arrival passes every allpass stage on its direct path alone, -coefficient times, since nothing
// it meets has been written yet: what comes out is the tap's share times the normaliser of that part.
TEST (ReverbEngine, FirstArrivalsCarryTheEarlyAndLateNormalisers)
{
    constexpr auto rate = 48000.0f;

    struct Case
    {
        int mode;
        size_t channel; // of the impulse
        float earlyNormaliser;
        float lateNormaliser; // of the other channel, where the loop's mix sends the impulse
    };

    const Case cases[] = {
        { 0, 0, 2.48f, 1.678571f }, { 0, 1, 2.48f, 1.678571f }, { 1, 0, 2.36f, 1.595714f },
        { 1, 1, 2.36f, 1.595714f }, { 2, 0, 2.38f, 1.515714f }, { 2, 1, 2.38f, 1.565714f },
    };

    // The loop's filters at "damp" and "clean" 0, on the first sample they see.
    VH::BasicFilters damp, clean;
    damp.reset (rate, VH::BasicFilters::softLowPass);
    damp.setCutoff (VH::limitCutoff (20000.0f, rate));
    clean.reset (rate, VH::BasicFilters::highPass);
    clean.setCutoff (20.0f);
    const auto loopFilters = clean.process (damp.process (VH::Float4::splat (1.0f))).first();

    /** The share of a unit impulse that a read `delay` samples back takes on its first frame, and that frame. */
    const auto arrival = [] (float milliseconds)
    {
        const auto delay = milliseconds * (rate / 1000.0f);
        const auto frame = static_cast<int> (delay);
        return std::pair { frame, 1.0f - (delay - static_cast<float> (frame)) };
    };

    for (const auto& c : cases)
    {
        const auto& mode = ReverbModes::forIndex (c.mode);
        const auto other = 1 - c.channel;
        auto input = impulse (24000, 0.0f, 0.0f);
        input[c.channel] = 1.0f;

        // The first tap, weighted, through the eight diffusion stages; "size" leaves the first tap where it is.
        auto awake = preparedIn (c.mode, rate);
        const auto [earlyFrame, earlyShare] = arrival (mode.tapTimes[c.channel][0]);
        const auto early = render (awake, input, 0.0f);
        const auto expectedEarly =
            earlyShare * mode.tapGains[c.channel][0] * std::pow (mode.diffusionCoefficient, 8.0f) * c.earlyNormaliser;

        EXPECT_EQ (firstSound (early), earlyFrame) << c.mode << " " << c.channel;
        EXPECT_NEAR (early[2 * static_cast<size_t> (earlyFrame) + c.channel], expectedEarly, 1.0e-4f * expectedEarly)
            << c.mode << " " << c.channel;

        // Dreaming leaves the early reflections out: the chosen tap, through the six pre-late stages and the loop's
        // filters, crosses to the other channel, and its seven stages' outputs are weighted and summed.
        auto dreaming = preparedIn (c.mode, rate);
        dreaming.setDream (true);
        const auto tap = static_cast<size_t> (mode.preLateTap);
        const auto [lateFrame, lateShare] = arrival (mode.tapTimes[c.channel][tap]);
        const auto late = render (dreaming, input, 0.0f);

        auto stageSum = 0.0f;
        for (size_t i = 0; i < 7; ++i)
            stageSum += mode.late.outputGains[other][i] * std::pow (-mode.late.coefficient, static_cast<float> (i + 1));
        const auto expectedLate =
            -lateShare * std::pow (mode.preLateCoefficient, 6.0f) * loopFilters * stageSum * c.lateNormaliser;

        EXPECT_EQ (firstSound (late), lateFrame) << c.mode << " " << c.channel;
        EXPECT_EQ (late[2 * static_cast<size_t> (lateFrame) + c.channel], 0.0f) << c.mode << " " << c.channel;
        EXPECT_NEAR (late[2 * static_cast<size_t> (lateFrame) + other], expectedLate, 1.0e-4f * std::abs (expectedLate))
            << c.mode << " " << c.channel;
    }
}

TEST (ReverbEngine, AtSizeZeroDreamingOnlyLeavesTheEarlyReflectionsOut)
{
    // At "size" 0 dream stretches no delay, and the decay it triples is matched by the tripled time scale in each
    // stage's gain: once the early reflections have died away, the tail is the same, up to rounding.
    constexpr int frames = 96000;
    const auto input = impulse (frames, 0.8f, -0.3f);

    for (int mode = 0; mode < 3; ++mode)
    {
        auto awake = preparedIn (mode);
        auto dreaming = preparedIn (mode);
        dreaming.setDream (true);
        const auto withEarly = render (awake, input, 0.0f);
        const auto withoutEarly = render (dreaming, input, 0.0f);

        auto difference = 0.0;
        for (auto i = static_cast<size_t> (frames); i < withEarly.size(); ++i)
            difference += std::pow (static_cast<double> (withEarly[i]) - withoutEarly[i], 2.0);

        const auto tail = energy (withEarly, frames / 2, frames / 2);
        EXPECT_GT (tail, 0.0) << mode;
        EXPECT_LT (difference, 1.0e-6 * tail) << mode;
    }
}

TEST (ReverbEngine, TapPositionsFollowSizeExceptTheFirst)
{
    // Hall at 44.1 kHz: the first tap, 6.5 ms, is heard first at any size; the second, 29 ms, feeds the late loop,
    // which is all that is heard while dreaming, and lies 2.5 times, dreaming 7.5 times, further back at size 1.
    constexpr auto rate = 44100.0f;
    const auto input = impulse (12000, 1.0f, 0.0f);

    for (const auto size : { 0.0f, 1.0f })
    {
        auto awake = preparedIn (0, rate);
        EXPECT_EQ (firstSound (render (awake, input, size)), 286) << size; // 286.65

        auto dreaming = preparedIn (0, rate);
        dreaming.setDream (true);
        EXPECT_EQ (firstSound (render (dreaming, input, size)), size == 0.0f ? 1278 : 9591) << size; // 1278.9 × 7.5
    }

    auto reverb = preparedIn (0, rate);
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
    const auto input = impulse (24000);
    const std::vector<float> silence (2 * 4800, 0.0f);

    auto reverb = preparedIn (0, rate);
    render (reverb, input);

    // Switching to the mode in force changes nothing.
    auto unswitched = reverb;
    auto switchedToHall = reverb;
    switchedToHall.setMode (0);
    EXPECT_EQ (render (switchedToHall, silence), render (unswitched, silence));

    // The memories are kept: the tail rings on through the switch.
    reverb.setMode (1);
    const auto tail = render (reverb, silence);
    EXPECT_GT (energy (tail, 0, 4800), 1.0e-6);

    // The taps move at once: Stadium's first tap is 13 ms, where Hall's was 6.5 ms.
    auto switched = preparedIn (0, rate);
    switched.setMode (1);
    auto fresh = switched;
    EXPECT_EQ (firstSound (render (fresh, input)), 13 * 48);

    // Until the next preparation the switched engine keeps Hall's pre-late delays and runs its modulators at the
    // table's rates, not the scaled ones a preparation in Stadium sets.
    auto preparedInStadium = preparedIn (1, rate);
    const auto settled = render (preparedInStadium, input);
    EXPECT_NE (render (switched, input), settled);

    // A preparation makes it the prepared mode; only the loop's state, which preparing keeps, needs clearing.
    reverb.prepare (rate);
    reverb.updateCutoffs (0.0f, 0.0f);
    reverb.clear();
    EXPECT_EQ (render (reverb, input), settled);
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
