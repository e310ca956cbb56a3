#include "BrevaneEngine.h"

namespace
{
/** +180 dBFS: no real signal comes near it, and the feedback loop cannot overflow below it. */
constexpr float maxInputMagnitude = 1.0e9f;

/** A gain of decibelsPerUnit dB per unit of value, computed through its attenuation so it never underflows. */
float decibelGain (float value, float decibelsPerUnit) noexcept
{
    const auto gain = std::pow (10.0f, std::max (-96.0f, -std::abs (decibelsPerUnit) * std::abs (value)) / 20.0f);
    return decibelsPerUnit * value >= 0.0f ? 1.0f / gain : gain;
}

/** How many frames from the first hold nothing but zeros, or values that are not numbers, which are silence too. */
int leadingSilence (const float* left, const float* right, int numFrames) noexcept
{
    using VH::Float4;
    auto i = 0;

    for (; i + 4 <= numFrames; i += 4)
    {
        const auto either = Float4::load (left + i).finiteOrZero() | Float4::load (right + i).finiteOrZero();
        if (! (either.pairIsZero() && Float4::highPairs (either, either).pairIsZero()))
            break;
    }

    for (; i < numFrames; ++i)
        if (! VH::makePair (left[i], right[i]).finiteOrZero().pairIsZero())
            return i;

    return numFrames;
}

juce::uint32 bitsOf (float value) noexcept
{
    juce::uint32 bits;
    std::memcpy (&bits, &value, sizeof (bits));
    return bits;
}
} // namespace

// In the order of Smoothed.
const std::array<BrevaneEngine::Smoothing, BrevaneEngine::Smoothed::count> BrevaneEngine::smoothing { {
    { &Parameters::x, 50.0f },
    { &Parameters::y, 50.0f },
    { &Parameters::rvrb, 50.0f },
    { &Parameters::size, 300.0f },
    { &Parameters::mix, 25.0f },
    { &Parameters::output, 25.0f },
    { &Parameters::damp, 50.0f },
    { &Parameters::clean, 50.0f },
} };

float BrevaneEngine::CachedGain::operator() (float value) noexcept
{
    if (bitsOf (value) != inputBits)
    {
        inputBits = bitsOf (value);
        gain = decibelGain (value, decibelsPerUnit);
    }

    return gain;
}

void BrevaneEngine::prepare (double newSampleRate, const Parameters& parameters)
{
    const auto fs = static_cast<float> (newSampleRate);

    if (! (fs > 0.0f) || ! std::isfinite (fs))
        return;

    sampleRate = fs;
    levelFollower.configure (fs);

    // 0.8 ms: the pad, the collapse and "mix" only ever shorten it.
    sideDelayMax = fs / 1000.0f * 0.8f;

    for (auto& buffer : sideDelayBuffers)
        buffer = VH::CircularBuffer<float> (VH::lengthForDelay (sideDelayMax));

    shadowShelf.design (fs);
    dipFilter.reset (fs, 3150.0f, 1.0f, -7.0f);
    frameKnown = false;
    silentFrames = 0;

    reverb.prepare (fs);

    toneFilter.reset (fs, VH::BasicFilters::softLowPass);
    toneCutoffAmount = std::numeric_limits<float>::quiet_NaN();
    toneFloor = toneRange.convertTo0to1 (3000.0f);

    for (size_t k = 0; k < smoothers.size(); ++k)
        smoothers[k].start (smoothing[k].rampMilliseconds, fs, parameters.*smoothing[k].rawValue);
}

void BrevaneEngine::startBlock (const Parameters& parameters)
{
    for (size_t k = 0; k < smoothers.size(); ++k)
        smoothers[k].setTarget (parameters.*smoothing[k].rawValue);

    reverb.setDream (parameters.dream != 0.0f);

    // The more reverb the previous block ended with, the darker the output; a pad at rest keeps the cutoff.
    if (frame.pad.reverbAmount != toneCutoffAmount)
    {
        toneCutoffAmount = frame.pad.reverbAmount;
        const auto toneCutoff = toneRange.convertFrom0to1 ((1.0f - toneFloor) * (1.0f - toneCutoffAmount) + toneFloor);
        toneFilter.setCutoff (VH::limitCutoff (toneCutoff, sampleRate));
    }

    reverb.setMode (static_cast<int> (parameters.reverbMode));
    reverb.updateCutoffs (smoothers[Smoothed::damp].getCurrent(), smoothers[Smoothed::clean].getCurrent());

    bypassFactor = parameters.bypassAll != 0.0f ? 0.0f : 1.0f;
}

void BrevaneEngine::process (float* left, float* right, int numFrames) noexcept
{
    // In an audio callback the CPU flushes denormals, so the explicit flushes can be left out.
    const auto processRun = VH::cpuFlushesDenormals() ? &BrevaneEngine::processRun<VH::DenormalFlush::byCpu>
                                                      : &BrevaneEngine::processRun<VH::DenormalFlush::explicitly>;

    for (auto start = 0; start < numFrames;)
    {
        const auto length = std::min (numFrames - start, maxRunLength);

        if (asleep)
        {
            // The first sound wakes the engine at its own frame.
            const auto silent = leadingSilence (left + start, right + start, length);
            idle (left + start, right + start, silent);
            asleep = silent == length;
            start += silent;
            continue;
        }

        followSilence ((this->*processRun) (left + start, right + start, length), length);
        start += length;
    }
}

void BrevaneEngine::followSilence (bool inputWasSilent, int length) noexcept
{
    if (! inputWasSilent)
    {
        if (silentFrames > 0)
            reverb.stopWatching();

        silentFrames = 0;
        return;
    }

    // The side delays hold nothing but silence once the input has been silent for as long as they are.
    silentFrames = std::min (silentFrames + length, sideDelayBuffers[0].getSize());

    const auto& size = smoothers[Smoothed::size];

    if (reverb.watchRun (length, sleepLevel, size.getCurrent(), size.shortestRise (1.0f))
        && silentFrames == sideDelayBuffers[0].getSize() && toneFilter.isQuieterThan (sleepLevel)
        && shadowShelf.isQuieterThan (sleepLevel) && dipFilter.isQuieterThan (sleepLevel) && levelFollower.isAtFloor())
        fallAsleep();
}

void BrevaneEngine::fallAsleep() noexcept
{
    reverb.clear();
    reverb.stopWatching();
    toneFilter.clear();
    shadowShelf.clear();
    dipFilter.clear();

    for (auto& buffer : sideDelayBuffers)
        buffer.zero();

    levelFollower.clear();
    asleep = true;
}

void BrevaneEngine::idle (float* left, float* right, int length) noexcept
{
    if (length == 0)
        return;

    std::fill (left, left + length, 0.0f);
    std::fill (right, right + length, 0.0f);

    for (auto& smoother : smoothers)
        smoother.skip (length);

    reverb.idle (length);

    // The frame settings follow the smoothers, so the next block's tone starts where it would have.
    SmoothedValues values;
    for (size_t k = 0; k < Smoothed::perFrame; ++k)
        values[k] = smoothers[k].getCurrent();

    if (! frameKnown || std::memcmp (values.data(), frameKey.data(), sizeof (values)) != 0)
        updateFrameSettings (values);
}

void BrevaneEngine::updateFrameSettings (const SmoothedValues& values) noexcept
{
    constexpr auto c = PadGeometry::centreWidth;
    const auto x = values[Smoothed::x];
    const auto y = values[Smoothed::y];
    const auto rvrb = values[Smoothed::rvrb];
    const auto size = values[Smoothed::size];
    const auto mix = values[Smoothed::mix];
    const auto pad = PadGeometry::fromPosition (x, y, rvrb);
    frame.pad = pad;

    // In the upper half of the pad the input collapses towards mono...
    const auto k = y < 0.5f ? 0.0f : (std::min (y, c + 0.5f) - 0.5f) / c;
    frame.collapse = std::max (pad.padY, pad.centreWeight) * k;

    // ...the far side is delayed by up to 0.8 ms, less as the collapse grows and as "mix" falls...
    const auto narrowing = 1.0f - 0.95f * frame.collapse;
    for (size_t channel = 0; channel < 2; ++channel)
        frame.sideDelays[channel] = pad.sideAmounts[channel] * sideDelayMax * narrowing * mix;

    // ...and the reverb collapses too, the more the larger the room.
    const auto j = y < 0.5f ? 0.0f : std::min (1.0f, y) - 0.5f;
    frame.wetCollapse = std::max (pad.padY, pad.centreWeight) * (j * (size * 0.2f + 0.7f) * 2.0f);

    frame.wetGain = rvrb < 0.0f ? 0.0f : 2.0f * std::min (0.5f, rvrb);
    frame.dryGain =
        (rvrb < 0.5f ? 1.0f : 2.0f - 2.0f * std::min (1.0f, rvrb)) * (1.0f - 0.75f * pad.reverbAmount * frame.wetGain);

    const auto absY = std::abs (pad.padY);
    const auto shadow = absY < 1.0f ? absY * 0.3f + (1.0f - absY) : 0.3f;
    frame.shadowAmounts = VH::makePair (pad.sideAmounts[0] * shadow, pad.sideAmounts[1] * shadow);
    frame.compensation = compensationGain (pad.reverbAmount);

    // The 3150 Hz dip is in for the lower part of the pad and fades out between y = 0.4 and 0.5.
    const auto dipY = y < 0.5f - c ? 0.5f - c : std::min (0.5f, y);
    frame.dipOut = (dipY - (0.5f - c)) / c;

    frame.farSideGains = VH::makePair (farSideGains[0](pad.sideAmounts[0]), farSideGains[1](pad.sideAmounts[1]));
    frame.outputGain = outputGain (values[Smoothed::output]);
    frame.mix = mix;

    frameKey = values;
    frameKnown = true;
}

template <VH::DenormalFlush flush>
bool BrevaneEngine::processRun (float* left, float* right, int length) noexcept
{
    using VH::Float4;
    const auto one = Float4::splat (1.0f);
    const auto half = Float4::splat (0.5f);
    auto heard = Float4::splat (0.0f);

    for (size_t k = 0; k < Smoothed::perFrame; ++k)
        smoothers[k].fill (run.smoothed[k].data(), length);

    for (size_t k = Smoothed::perFrame; k < Smoothed::count; ++k)
        smoothers[k].skip (length);

    run.startSettings = frame;
    const FrameSettings* settings = &run.startSettings;

    for (int i = 0; i < length; ++i)
    {
        const auto n = static_cast<size_t> (i);
        SmoothedValues values;
        for (size_t k = 0; k < Smoothed::perFrame; ++k)
            values[k] = run.smoothed[k][n];

        if (! frameKnown || std::memcmp (values.data(), frameKey.data(), sizeof (values)) != 0)
        {
            updateFrameSettings (values);
            run.changedSettings[n] = frame;
            settings = &run.changedSettings[n];
        }

        run.settings[n] = settings;

        // A sample that is not a finite number (a faulty source upstream) enters the memories as silence, and no
        // sample can drive the feedback loop into overflow.
        const auto input = VH::makePair (left[i], right[i]).finiteOrZero().clampedTo (maxInputMagnitude);
        heard = heard | input;
        const auto mono = (input + input.swappedPairs()) * half;
        levelFollower.advance<flush> (mono.first());

        const auto collapse = settings->collapse;
        const auto placed =
            collapse >= 1.0f ? mono : input * Float4::splat (1.0f - collapse) + Float4::splat (collapse) * mono;
        sideDelayBuffers[0].write (placed.first());
        sideDelayBuffers[1].write (placed.second());
        run.placed[2 * n] = sideDelayBuffers[0].read (settings->sideDelays[0]);
        run.placed[2 * n + 1] = sideDelayBuffers[1].read (settings->sideDelays[1]);
    }

    reverb.process (run.placed.data(), run.smoothed[Smoothed::size].data(), run.wet.data(), length);

    for (int i = 0; i < length; ++i)
    {
        const auto n = static_cast<size_t> (i);
        const auto& s = *run.settings[n];

        auto wet = Float4::loadPair (run.wet.data() + 2 * n);
        const auto wetMono = (wet + wet.swappedPairs()) * half;
        if (s.wetCollapse >= 1.0f)
            wet = wetMono;
        else
            wet = wet * Float4::splat (1.0f - s.wetCollapse) + Float4::splat (s.wetCollapse) * wetMono;

        const auto placed = Float4::loadPair (run.placed.data() + 2 * n);
        auto out = toneFilter.process<flush> (placed * Float4::splat (s.dryGain) + wet * Float4::splat (s.wetGain));

        const auto shadowed = shadowShelf.process<flush> (out);
        out = Float4::pickAtLeast (s.shadowAmounts, one, shadowed,
                                   (one - s.shadowAmounts) * out + s.shadowAmounts * shadowed);
        out = out * Float4::splat (s.compensation);

        const auto dipped = dipFilter.process<flush> (out);
        if (s.dipOut == 0.0f)
            out = dipped;
        else
            out = Float4::splat (1.0f - s.dipOut) * dipped + Float4::splat (s.dipOut) * out;

        out = out * s.farSideGains * Float4::splat (s.outputGain);

        // The untouched input, read again: on a mono bus left and right are the same sample. Only a sample that
        // is not a number is left out, as silence.
        const auto mixAmount = s.mix * bypassFactor;
        if (mixAmount < 1.0f)
            out = Float4::splat (mixAmount) * out
                  + Float4::splat (1.0f - mixAmount) * VH::makePair (left[i], right[i]).finiteOrZero();

        left[i] = out.first();
        right[i] = out.second();
    }

    return heard.pairIsZero();
}
