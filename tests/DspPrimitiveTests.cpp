#include <VH_DSP/VH_DSP.h>
#include <gtest/gtest.h>

namespace
{
constexpr double twoPi = juce::MathConstants<double>::twoPi;

std::vector<float> randomSamples (int count, int seed)
{
    juce::Random random (seed);
    std::vector<float> samples (static_cast<size_t> (count));
    for (auto& sample : samples)
        sample = random.nextFloat() * 2.0f - 1.0f;
    return samples;
}

/** Steady-state peak of a filter's response to a cosine: a constant at 0 Hz, alternating signs at half the
    sample rate. */
template <typename Filter>
float steadyStateGain (Filter& filter, double frequency, double sampleRate)
{
    auto peak = 0.0f;
    for (int i = 0; i < 40000; ++i)
    {
        const auto x = static_cast<float> (std::cos (twoPi * frequency * i / sampleRate));
        const auto y = filter.process (VH::makePair (x, x)).first();
        if (i >= 30000)
            peak = std::max (peak, std::abs (y));
    }
    return peak;
}
} // namespace

TEST (CircularBuffer, HoldsTheNextPowerOfTwo)
{
    const std::pair<int, int> cases[] = { { 44100, 65536 },  { 1024, 1024 }, { 1025, 2048 }, { 38808, 65536 },
                                          { 84480, 131072 }, { 2, 2 },       { 1, 1 },       { 0, 1 } };

    for (const auto& [wanted, size] : cases)
        EXPECT_EQ (VH::CircularBuffer<float> (wanted).getSize(), size) << wanted;
}

TEST (CircularBuffer, ReadsBackInterpolatedAndWrapsInsideItself)
{
    VH::CircularBuffer<float> buffer (8);
    for (int i = 1; i <= 11; ++i)
        buffer.write (static_cast<float> (i));

    EXPECT_EQ (buffer.read (0.0f), 11.0f);
    EXPECT_EQ (buffer.read (0.5f), 10.5f);
    EXPECT_EQ (buffer.read (3.0f), 8.0f);
    EXPECT_EQ (buffer.read (3.25f), 7.75f);
    EXPECT_EQ (buffer.read (8.0f), 11.0f); // a whole size back is the newest sample again
    EXPECT_EQ (buffer.read (17.0f), 10.0f);

    // Zeroing silences the past; what is written afterwards reads back at the usual delays.
    buffer.zero();
    EXPECT_EQ (buffer.read (2.5f), 0.0f);
    buffer.write (4.0f);
    EXPECT_EQ (buffer.read (0.0f), 4.0f);
    EXPECT_EQ (buffer.read (0.25f), 3.0f);
    EXPECT_EQ (buffer.read (1.0f), 0.0f);
    EXPECT_EQ (buffer.read (8.0f), 4.0f);
}

TEST (DelayLineSet, ReadsWhatACircularBufferReadsAcrossTheWrap)
{
    constexpr int length = 256;
    VH::DelayLineSet lines (2, length);
    std::array<VH::CircularBuffer<float>, 2> buffers { VH::CircularBuffer<float> (length),
                                                       VH::CircularBuffer<float> (length) };
    const auto left = randomSamples (3 * length + 37, 1);
    const auto right = randomSamples (3 * length + 37, 2);
    const std::array<float, 10> delays { 0.0f, 0.5f, 1.25f, 100.7f, 254.0f, 254.5f, 255.0f, 255.75f, 256.0f, 300.3f };

    for (size_t i = 0; i < left.size(); ++i)
    {
        for (const auto delay : delays)
        {
            std::array<float, 4> positions { delay, delay * 0.5f, delay * 0.25f, delay };
            std::array<int, 4> starts { lines.lineStart (0), lines.lineStart (1), lines.lineStart (0),
                                        lines.lineStart (1) };
            VH::ReadRow<2> row;
            lines.locate<VH::Reach::anything> (positions, starts, 0, row);

            const auto first = lines.read (row, 0);
            const auto second = lines.read (row, 1);
            ASSERT_EQ (first.first(), buffers[0].read (positions[0])) << i << " " << delay;
            ASSERT_EQ (first.second(), buffers[1].read (positions[1])) << i << " " << delay;
            ASSERT_EQ (second.first(), buffers[0].read (positions[2])) << i << " " << delay;
            ASSERT_EQ (second.second(), buffers[1].read (positions[3])) << i << " " << delay;
        }

        lines.write (0, left[i]);
        lines.write (1, right[i]);
        lines.advance();
        buffers[0].write (left[i]);
        buffers[1].write (right[i]);
    }
}

TEST (DelayLineSet, IsQuietOnceEverySampleStoredForTheGivenSpanWasBelowTheLimit)
{
    constexpr int length = 64;
    constexpr auto limit = 1.0e-10f;
    const auto loudest = VH::Float4::splat (limit);

    // Runs of odd lengths wrap around the line ends at every position; the loud sample is written on either line,
    // at each position in a run, and is as loud as the limit, not a number or just below the limit.
    for (const auto runLength : { 1, 3, 32 })
    {
        for (const auto loud : { limit, std::numeric_limits<float>::quiet_NaN(), -limit * 0.999f })
        {
            for (int offset = 0; offset < 2 * length; offset += 5)
            {
                VH::DelayLineSet lines (2, length);
                auto written = 0;
                auto quietSince = 0; // samples written since the last one as loud as the limit

                const auto write = [&] (float sample, int line)
                {
                    lines.write (line, sample);
                    lines.write (1 - line, 0.5f * limit);
                    lines.advance();
                    ++written;
                    quietSince = ! (std::abs (sample) < limit) ? 0 : quietSince + 1;
                };

                for (; written < offset;)
                    write (1.0f, written % 2);

                for (int run = 0; run < 3 * length / runLength + 2; ++run)
                {
                    for (int n = 0; n < runLength; ++n)
                        write (written == offset + 40 ? loud : 0.0f, written % 2);

                    lines.watchWrites (runLength, loudest);

                    // Never quiet while a loud sample lies within the span. The count sees whole runs and may
                    // look a few samples further back than the run, so it can take up to two runs and four samples
                    // longer to tell.
                    for (const auto span : { 1, runLength, length / 2, length })
                    {
                        if (quietSince < span)
                        {
                            ASSERT_FALSE (lines.isQuietFor (span))
                                << runLength << " " << loud << " " << offset << " " << run << " " << span;
                        }

                        if (quietSince >= span + 2 * runLength + 4)
                        {
                            ASSERT_TRUE (lines.isQuietFor (span))
                                << runLength << " " << loud << " " << offset << " " << run << " " << span;
                        }
                    }
                }

                lines.stopWatching();
                EXPECT_FALSE (lines.isQuietFor (1));
            }
        }
    }
}

TEST (DelayLineSet, SilencedLinesReadExactlyWhatZeroedOnesRead)
{
    constexpr int length = 64;

    struct Case
    {
        int runLength;
        std::vector<int> silences; // the samples before which the lines are silenced
    };

    const Case cases[] = {
        { 1, { 200 } },
        { 32, { 200 } },
        { 32, { 200, 201, 230 } }, // again and again within a line length
        { 7, { 193, 193 + length - 2, 193 + 2 * length } },
        { 32, { 64, 96 + length - 1 } }, // just as the lines are written through
        { 5, { 129, 130 + length } },    // just after the first sample of a line, and just before
    };

    // Silenced, the lines still hold what was there: not-a-number, infinities, negative values and negative
    // zeros, all of which must read as the positive zeros of a zeroed memory.
    auto samples = randomSamples (600, 5);
    for (size_t i = 0; i < samples.size(); i += 5)
        samples[i] = std::array<float, 4> { std::numeric_limits<float>::quiet_NaN(),
                                            std::numeric_limits<float>::infinity(), -0.0f, -1.0f }[(i / 5) % 4];

    std::array<float, 4 * (length - 1)> delays;
    for (size_t k = 0; k < delays.size(); ++k)
        delays[k] = static_cast<float> (k / 4) + std::array<float, 4> { 0.0f, 0.25f, 0.5f, 0.999f }[k % 4];

    const auto bits = [] (float x)
    {
        juce::uint32 b;
        std::memcpy (&b, &x, sizeof (b));
        return b;
    };

    for (const auto& c : cases)
    {
        VH::DelayLineSet lines (2, length);
        std::array<VH::CircularBuffer<float>, 2> zeroed { VH::CircularBuffer<float> (length),
                                                          VH::CircularBuffer<float> (length) };
        const std::array<int, 4> starts { lines.lineStart (0), lines.lineStart (1), lines.lineStart (0),
                                          lines.lineStart (1) };
        std::vector<std::array<VH::ReadRow<2>, delays.size() / 4>> rows (static_cast<size_t> (c.runLength));
        auto silenced = false;

        for (int t = 0; t < static_cast<int> (samples.size());)
        {
            for (const auto silence : c.silences)
                if (silence == t)
                {
                    lines.silence();
                    zeroed[0].zero();
                    zeroed[1].zero();
                    silenced = true;
                }

            // A run ends early at the next silence, as a block does at a flush request.
            auto end = std::min (t + c.runLength, static_cast<int> (samples.size()));
            for (const auto silence : c.silences)
                if (silence > t)
                    end = std::min (end, silence);

            const auto runLength = end - t;
            for (int n = 0; n < runLength; ++n)
                for (size_t k = 0; k < delays.size(); k += 4)
                {
                    const std::array<float, 4> positions { delays[k], delays[k + 1], delays[k + 2], delays[k + 3] };
                    auto& row = rows[static_cast<size_t> (n)][k / 4];
                    if (lines.isRefilling())
                        lines.locate<VH::Reach::sinceSilence> (positions, starts, n, row);
                    else
                        lines.locate<VH::Reach::anything> (positions, starts, n, row);
                }

            for (int n = 0; n < runLength; ++n, ++t)
            {
                for (size_t k = 0; silenced && k < delays.size(); k += 4)
                {
                    const auto& row = rows[static_cast<size_t> (n)][k / 4];
                    const std::array<float, 4> read { lines.read (row, 0).first(), lines.read (row, 0).second(),
                                                      lines.read (row, 1).first(), lines.read (row, 1).second() };
                    for (size_t lane = 0; lane < 4; ++lane)
                        ASSERT_EQ (bits (read[lane]), bits (zeroed[lane % 2].read (delays[k + lane])))
                            << c.runLength << " " << t << " " << delays[k + lane];
                }

                const auto sample = samples[static_cast<size_t> (t)];
                lines.write (0, sample);
                lines.write (1, -sample);
                lines.advance();
                zeroed[0].write (sample);
                zeroed[1].write (-sample);
            }

            lines.countWrites (runLength);
        }
    }
}

TEST (Modulator, StartsAtPhaseZeroHeadingDownAndFollowsASine)
{
    VH::Modulator modulator;
    modulator.start (1.0f, 48000.0f);
    const auto w = twoPi * 1.0 / 48000.0;

    EXPECT_EQ (modulator.next(), static_cast<float> (-std::sin (w)));

    for (int n = 2; n <= 96000; ++n)
    {
        const auto value = modulator.next();
        ASSERT_NEAR (value, -std::sin (n * w), 1.0e-6) << n;
        ASSERT_LE (std::abs (value), 1.0f);
    }
}

TEST (Modulator, PinsPeaksToExactlyOne)
{
    // A quarter of the sample rate lands every other sample on a peak.
    VH::Modulator modulator;
    modulator.start (12000.0f, 48000.0f);

    for (int cycle = 0; cycle < 1000; ++cycle)
    {
        ASSERT_EQ (modulator.next(), -1.0f);
        ASSERT_NEAR (modulator.next(), 0.0f, 1.0e-12f);
        ASSERT_EQ (modulator.next(), 1.0f);
        ASSERT_NEAR (modulator.next(), 0.0f, 1.0e-12f);
    }
}

TEST (Modulator, RetuningKeepsValueAndDirection)
{
    struct Case
    {
        bool rising;
    };

    for (const auto c : { Case { true }, Case { false } })
    {
        VH::Modulator modulator;
        modulator.start (1.0f, 48000.0f);

        // From phase 0 the output falls to -1, then rises through 0.5 to 1 and falls through 0.5 again.
        auto previous = modulator.next();
        for (auto crossed = false; ! crossed;)
        {
            const auto value = modulator.next();
            crossed = c.rising ? (previous < 0.5f && value >= 0.5f) : (previous > 0.5f && value <= 0.5f);
            previous = value;
        }

        const auto before = modulator.getValue();
        EXPECT_EQ (modulator.isRising(), c.rising);
        modulator.retune (3.0f, 48000.0f);
        EXPECT_EQ (modulator.getValue(), before);

        const auto after = modulator.next();
        EXPECT_NEAR (after, before, 1.0e-3f);
        if (c.rising)
            EXPECT_GT (after, before);
        else
            EXPECT_LT (after, before);

        // From there it runs at the new rate: the same value in the same direction one period (16000 samples)
        // later.
        auto samples = 1;
        for (auto last = after, value = modulator.next();; last = value, value = modulator.next())
        {
            ++samples;
            if (c.rising ? (last < before && value >= before) : (last > before && value <= before))
                break;
        }
        EXPECT_NEAR (samples, 16000, 2);
    }
}

TEST (ModulatorBank, StepsEveryLaneExactlyAsASingleModulator)
{
    constexpr size_t lanes = 16;
    constexpr float sampleRate = 8000.0f;
    VH::ModulatorBank<lanes> bank;
    std::array<VH::Modulator, lanes> singles;

    // Fast lanes reach a peak in many runs, a slow one in few; the last lane is never started and stays at 0.
    for (size_t k = 0; k + 1 < lanes; ++k)
    {
        const auto frequency = k + 2 < lanes ? 23.0f * static_cast<float> (k + 1) : 0.37f;
        bank.start (k, frequency, sampleRate);
        singles[k].start (frequency, sampleRate);
    }

    juce::Random random (5);
    std::array<float, 32 * lanes> rows {};
    auto runsReachingAPeak = 0;

    for (int run = 0; run < 400; ++run)
    {
        if (run % 7 == 3)
        {
            // Twice in a row, as two mode changes in empty blocks would.
            for (const auto frequency : { 1.5f, 40.0f })
                for (size_t k = 1; k < lanes; k += 3)
                {
                    bank.retune (k, frequency * static_cast<float> (k), sampleRate);
                    singles[k].retune (frequency * static_cast<float> (k), sampleRate);
                }
        }

        const auto steps = 1 + random.nextInt (32);

        // Every third run is skipped, as an engine asleep skips it: its outputs are never seen.
        if (run % 3 == 2)
        {
            bank.skip (steps);
            for (int n = 0; n < steps; ++n)
                for (auto& single : singles)
                    single.next();

            continue;
        }

        bank.run (steps, rows.data());

        for (int n = 0; n < steps; ++n)
            for (size_t k = 0; k < lanes; ++k)
                ASSERT_EQ (rows[static_cast<size_t> (n) * lanes + k], singles[k].next()) << run << " " << n << " " << k;

        // A run with an output of magnitude 1 is the one the bank steps again exactly.
        const float* end = rows.data() + static_cast<size_t> (steps) * lanes;
        runsReachingAPeak +=
            std::any_of (static_cast<const float*> (rows.data()), end, [] (float x) { return std::abs (x) == 1.0f; })
                ? 1
                : 0;

        for (size_t k = 0; k < lanes; ++k)
        {
            ASSERT_EQ (bank.get (k).getValue(), singles[k].getValue());
            ASSERT_EQ (bank.get (k).isRising(), singles[k].isRising()) << run << " " << k;
        }
    }

    EXPECT_GT (runsReachingAPeak, 10);
    EXPECT_LT (runsReachingAPeak, 250);
}

TEST (CrossAllpass, AnImpulseCrossesToTheOtherChannelAfterTheReadPositionPlusOne)
{
    for (const auto g : { 0.1f, 0.5f, 0.6f })
    {
        constexpr size_t delay = 5;
        VH::DelayLineSet lines (2, 64);
        std::vector<VH::Float4> outputs;

        for (int t = 0; t < 20; ++t)
        {
            const auto position = static_cast<float> (delay);
            std::array<float, 4> positions { position, position, position, position };
            std::array<int, 4> starts { lines.lineStart (0), lines.lineStart (1), lines.lineStart (0),
                                        lines.lineStart (1) };
            VH::ReadRow<2> row;
            lines.locate<VH::Reach::anything> (positions, starts, 0, row);

            auto frame = VH::makePair (t == 0 ? 1.0f : 0.0f, 0.0f);
            VH::crossAllpass (lines, 0, frame, lines.read (row, 0), VH::Float4::splat (g));
            lines.advance();
            outputs.push_back (frame);
        }

        // The left output answers at once; the right one stays silent until the left feed, stored in the
        // right memory, comes round.
        EXPECT_EQ (outputs[0].first(), -g);
        for (size_t t = 1; t <= delay + 1; ++t)
            EXPECT_EQ (outputs[t].first(), 0.0f) << g << " " << t;
        for (size_t t = 0; t <= delay; ++t)
            EXPECT_EQ (outputs[t].second(), 0.0f) << g << " " << t;
        EXPECT_EQ (outputs[delay + 1].second(), 1.0f - g * g) << g;
    }
}

TEST (DenormalFlushing, TinyResultsBecomeZeroWithoutTheCpusHelp)
{
    ASSERT_FALSE (VH::cpuFlushesDenormals());
    constexpr auto tiny = 3.0e-39f;

    VH::DelayLineSet lines (2, 8);
    auto frame = VH::makePair (tiny, -tiny);
    VH::crossAllpass (lines, 0, frame, VH::makePair (0.0f, 0.0f), VH::Float4::splat (0.5f));
    EXPECT_EQ (frame.first(), 0.0f);
    EXPECT_EQ (frame.second(), 0.0f);

    VH::BasicFilters filter;
    filter.reset (48000.0, VH::BasicFilters::highPass);
    filter.setCutoff (20.0f);
    EXPECT_EQ (filter.process (VH::makePair (tiny, tiny)).first(), 0.0f);

    VH::PEQFilter dip;
    dip.reset (48000.0f, 3150.0f, 1.0f, -7.0f);
    EXPECT_EQ (dip.process (VH::makePair (tiny, tiny)).first(), 0.0f);

    VH::LevelFollower follower;
    follower.configure (48000.0f);
    follower.advance (1.0e-20f);
    EXPECT_EQ (follower.getEnvelope(), 0.0f);
}

// The x86-64 C library's tanf, bit for bit: angles where 64-bit ARM's differs by a unit in the last place, one on
// each side of pi/4 and near pi/2, the dip filter's at 8 kHz and a tiny one.
TEST (Tangent, GivesTheBitsOfTheX86CLibrarysTangentOnEveryProcessor)
{
    const std::pair<float, float> cases[] = {
        { 0x1.e001b2p-5f, 0x1.e08e86p-5f },   { 0x1.770286p-4f, 0x1.780facp-4f }, { 0x1.47c59cp-3f, 0x1.4a9974p-3f },
        { 0x1.c5a44p-3f, 0x1.cd3598p-3f },    { 0x1.2871c4p-2f, 0x1.310366p-2f }, { 0x1.9af4a6p-2f, 0x1.b28a04p-2f },
        { 0x1.119346p-1f, 0x1.2ef91p-1f },    { 0x1.cb60fap-1f, 0x1.40c496p+0f }, { 0x1.921fb6p-1f, 0x1p+0f },
        { 0x1p+0f, 0x1.8eb246p+0f },          { 0x1.9217cp+0f, 0x1.015948p+13f }, { 0x1.3cac2ep+0f, 0x1.711f04p+1f },
        { 0x1.57254ep-13f, 0x1.57254ep-13f },
    };

    for (const auto& [angle, expected] : cases)
        EXPECT_EQ (VH::tangent (angle), expected) << std::hexfloat << angle;
}

TEST (Filters, GainsAtTheirTellingFrequencies)
{
    constexpr double rate = 44100.0;

    VH::BasicFilters highPass;
    highPass.reset (rate, VH::BasicFilters::highPass);
    highPass.setCutoff (20.0f);
    EXPECT_NEAR (steadyStateGain (highPass, 1000.0, rate), 1.0f, 1.0e-3f);

    // The soft low-pass keeps G times the high band, so half the sample rate passes at exactly G.
    VH::BasicFilters softLowPass;
    softLowPass.reset (rate, VH::BasicFilters::softLowPass);
    softLowPass.setCutoff (500.0f);
    EXPECT_NEAR (softLowPass.getGain(), 0.0344f, 1.0e-4f);
    EXPECT_NEAR (steadyStateGain (softLowPass, rate / 2.0, rate), softLowPass.getGain(), 1.0e-5f);

    VH::PEQFilter dip;
    dip.reset (static_cast<float> (rate), 3150.0f, 1.0f, -7.0f);
    EXPECT_NEAR (dip.getB0() + dip.getB1() + dip.getB2(), 1.0f + dip.getA1() + dip.getA2(), 1.0e-6f);
    EXPECT_NEAR (steadyStateGain (dip, 0.0, rate), 1.0f, 1.0e-3f);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (steadyStateGain (dip, 3150.0, rate)), -7.0f, 0.05f);

    VH::ShadowShelf shelf;
    shelf.design (static_cast<float> (rate));
    EXPECT_NEAR (steadyStateGain (shelf, 0.0, rate), 1.0f, 1.0e-3f);
    EXPECT_NEAR (steadyStateGain (shelf, rate / 2.0, rate), 0.1f, 1.0e-3f);
}

TEST (Filters, TheShadowShelfDiesAwayAtTheLowestRate)
{
    // Designed first at 8 kHz, and at 8 kHz after a higher rate: the 4 kHz corner would be the Nyquist frequency.
    for (const auto& rates : { std::vector<float> { 8000.0f }, std::vector<float> { 48000.0f, 8000.0f } })
    {
        VH::ShadowShelf shelf;
        for (const auto rate : rates)
            shelf.design (rate);

        shelf.process (VH::makePair (1.0f, -1.0f));
        for (int i = 0; i < 8000; ++i)
            shelf.process (VH::makePair (0.0f, 0.0f));

        EXPECT_TRUE (shelf.isQuieterThan (1.0e-10f)) << rates.size();
    }
}

TEST (LinearSmoother, LandsExactlyOnTheTargetAfterTheRamp)
{
    VH::LinearSmoother smoother;
    smoother.start (25.0f, 44100.0f, 0.0f);
    EXPECT_EQ (smoother.getRampLength(), 1102.5f);
    smoother.setTarget (1.0f);

    for (int sample = 1; sample <= 1102; ++sample)
        ASSERT_LT (smoother.next(), 1.0f) << sample;

    EXPECT_EQ (smoother.next(), 1.0f);
    EXPECT_EQ (smoother.next(), 1.0f);

    // A new target mid-ramp restarts the ramp from where it is.
    smoother.setTarget (0.0f);
    for (int sample = 0; sample < 500; ++sample)
        smoother.next();
    const auto halfway = smoother.getCurrent();
    smoother.setTarget (1.0f);
    for (int sample = 1; sample <= 1102; ++sample)
        ASSERT_LT (smoother.next(), 1.0f);
    EXPECT_EQ (smoother.next(), 1.0f);
    EXPECT_GT (halfway, 0.5f);

    // Filling a run gives what stepping it one sample at a time gives.
    VH::LinearSmoother stepped, filled;
    stepped.start (50.0f, 48000.0f, 0.2f);
    filled.start (50.0f, 48000.0f, 0.2f);
    stepped.setTarget (0.9f);
    filled.setTarget (0.9f);
    std::array<float, 32> run {};
    for (int block = 0; block < 100; ++block)
    {
        filled.fill (run.data(), 32);
        for (const auto value : run)
            ASSERT_EQ (value, stepped.next());
    }
}

TEST (LinearSmoother, NoTargetRaisesTheValueFasterThanTheShortestRiseSays)
{
    constexpr auto rate = 1000.0f; // a 100 ms ramp is 100 samples

    struct Case
    {
        float start;
        std::vector<std::pair<int, float>> targets; // from which sample on, and to what
    };

    // Straight up; a ramp under way, faster than a fresh one from where it is; down first, then all the way up;
    // targets changed at every sample.
    const Case cases[] = {
        { 0.0f, { { 0, 1.0f } } },
        { 0.2f, { { 0, 0.9f }, { 60, 1.0f } } },
        { 0.5f, { { 0, 0.0f }, { 30, 1.0f } } },
        { 0.4f, { { 0, 1.0f }, { 1, 0.8f }, { 2, 1.0f }, { 3, 0.95f }, { 50, 1.0f } } },
    };

    for (const auto& c : cases)
    {
        for (int from = 0; from < 100; from += 7)
        {
            VH::LinearSmoother smoother;
            smoother.start (100.0f, rate, c.start);
            auto bound = 0.0f;

            for (int sample = 0; sample < 250; ++sample)
            {
                for (const auto& [at, target] : c.targets)
                    if (at == sample)
                        smoother.setTarget (target);

                if (sample == from)
                    bound = smoother.shortestRise (1.0f);

                if (sample >= from && smoother.getCurrent() >= 1.0f)
                {
                    EXPECT_GE (static_cast<float> (sample - from), bound) << c.start << " " << from;
                    break;
                }

                smoother.next();
            }
        }
    }
}

TEST (LevelFollower, InstantAttackAndA70msRelease)
{
    VH::LevelFollower follower;
    follower.configure (48000.0f);

    follower.advance (1.0f);
    EXPECT_EQ (follower.getDecibels(), 0.0f);

    for (int i = 0; i < 3360; ++i) // 70 ms of silence
        follower.advance (0.0f);
    EXPECT_NEAR (follower.getDecibels(), 10.0f * std::log10 (0.368f), 0.01f);

    for (int i = 0; i < 48000 * 3; ++i)
        follower.advance (0.0f);
    EXPECT_EQ (follower.getDecibels(), -96.0f);
}
