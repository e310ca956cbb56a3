#include "Reverb.h"

// clang-format off
const ReverbSettings ReverbModes::hall {
    5500.0f, 2.5f, 1.13f,
    { { { 0.14f, 0.01f, 0.09f, 0.02f }, { 0.14f, 0.01f, 0.09f, 0.02f } } },
    { { { 6.5f, 29.0f, 35.0f, 58.0f }, { 9.1f, 18.0f, 42.0f, 45.0f } } },
    1,
    0.1f, 5.0f, 30.0f,
    { { { 0.121275f, 0.182565f, 0.163462f, 0.135004f, 0.106423f, 0.0950806f, 0.0578646f, 0.138325f },
        { 0.186472f, 0.205454f, 0.202903f, 0.116017f, 0.0944125f, 0.0631578f, 0.0746974f, 0.0568863f } } },
    { { { 0.0890208f, 0.0940001f, 0.135055f, 0.0822558f, 0.14314f, 0.108816f, 0.0829539f, 0.264759f },
        { 0.166647f, 0.189691f, 0.105658f, 0.0862564f, 0.104243f, 0.18453f, 0.0782717f, 0.0847027f } } },
    0.01f, 5.0f,
    { 0.55f,
      { { { 6.2f, 12.4f, 16.1f, 20.4f, 32.3f, 46.8f, 31.4f }, { 7.2f, 10.5f, 17.3f, 19.3f, 34.4f, 48.3f, 33.3f } } },
      { { { 0.02f, 0.35f, 0.24f, 0.35f, 0.46f, 0.59f, 0.24f }, { 0.02f, 0.35f, 0.24f, 0.35f, 0.46f, 0.59f, 0.24f } } },
      { { { 0.0708474f, 0.0824535f, 0.0770012f, 0.140089f, 0.130973f, 0.110618f, 0.198438f },
          { 0.0863031f, 0.106057f, 0.0826927f, 0.176248f, 0.191374f, 0.0608042f, 0.0439086f } } } },
    0.0045f, 4.0f, 0.6f,
    { { { 0.0f, 2.4f, 6.5f, 9.4f, 11.2f, 15.8f }, { 0.0f, 3.2f, 7.0f, 8.5f, 12.2f, 14.1f } } },
};

const ReverbSettings ReverbModes::stadium {
    8000.0f, 3.5f, 1.11f,
    { { { 0.05f, 0.09f, 0.17f, 0.01f }, { 0.05f, 0.09f, 0.17f, 0.01f } } },
    { { { 13.0f, 24.0f, 53.0f, 65.0f }, { 18.0f, 29.0f, 49.0f, 71.0f } } },
    3,
    0.5f, 30.0f, 110.0f,
    { { { 0.0827934f, 0.100861f, 0.095674f, 0.155583f, 0.131057f, 0.0384154f, 0.152746f, 0.242869f },
        { 0.135866f, 0.0730717f, 0.138324f, 0.168717f, 0.0851952f, 0.158762f, 0.0391947f, 0.20087f } } },
    { { { 0.12083f, 0.0787319f, 0.188273f, 0.198008f, 0.20792f, 0.101033f, 0.0459983f, 0.0592065f },
        { 0.0608099f, 0.142938f, 0.08894f, 0.0508725f, 0.0571928f, 0.165462f, 0.166883f, 0.266901f } } },
    0.03f, 2.0f,
    { 0.35f,
      { { { 11.0f, 19.0f, 37.0f, 43.0f, 7.0f, 71.0f, 13.0f }, { 13.0f, 23.0f, 31.0f, 47.0f, 5.0f, 67.0f, 11.0f } } },
      { { { 0.05f, 0.51f, 0.34f, 0.29f, 0.53f, 0.68f, 0.43f }, { 0.05f, 0.51f, 0.34f, 0.29f, 0.53f, 0.68f, 0.43f } } },
      { { { 0.102154f, 0.150757f, 0.101008f, 0.105345f, 0.16871f, 0.0730962f, 0.185912f },
          { 0.20597f, 0.154762f, 0.038899f, 0.0953209f, 0.0600824f, 0.117564f, 0.122622f } } } },
    0.008f, 2.0f, 0.6f,
    { { { 0.0f, 7.4f, 6.5f, 38.4f, 11.2f, 61.8f }, { 12.0f, 13.2f, 25.0f, 8.5f, 42.2f, 14.1f } } },
};

const ReverbSettings ReverbModes::room {
    1000.0f, 1.6f, 1.3f,
    { { { 0.16f, 0.04f, 0.09f, 0.02f }, { 0.16f, 0.04f, 0.09f, 0.02f } } },
    { { { 1.2f, 6.9f, 12.9f, 14.7f }, { 1.2f, 8.1f, 10.8f, 16.5f } } },
    3,
    0.15f, 4.0f, 20.0f,
    { { { 0.0953845f, 0.163884f, 0.0799254f, 0.0527067f, 0.143969f, 0.13329f, 0.0669383f, 0.263901f },
        { 0.183142f, 0.14359f, 0.186698f, 0.180832f, 0.0615934f, 0.13955f, 0.0698829f, 0.0347109f } } },
    { { { 0.211961f, 0.121837f, 0.0886131f, 0.122761f, 0.0877211f, 0.117989f, 0.105095f, 0.144023f },
        { 0.038331f, 0.190027f, 0.10917f, 0.164732f, 0.0940212f, 0.0382573f, 0.197166f, 0.168295f } } },
    0.005f, 6.0f,
    { 0.4f,
      { { { 5.0f, 13.0f, 17.0f, 23.0f, 31.0f, 19.0f, 11.0f }, { 5.0f, 13.0f, 17.0f, 23.0f, 31.0f, 19.0f, 11.0f } } },
      { { { 0.03f, 0.34f, 0.09f, 0.43f, 0.32f, 0.84f, 0.99f }, { 0.24f, 0.13f, 0.29f, 0.37f, 0.58f, 0.79f, 0.99f } } },
      { { { 0.110244f, 0.0725767f, 0.166546f, 0.19477f, 0.136639f, 0.124043f, 0.169033f },
          { 0.0625341f, 0.110923f, 0.118665f, 0.174364f, 0.208032f, 0.209862f, 0.0381621f } } } },
    0.0035f, 2.0f, 0.6f,
    { { { 0.0f, 2.4f, 6.5f, 9.4f, 11.2f, 15.8f }, { 0.0f, 3.2f, 7.0f, 8.5f, 12.2f, 14.1f } } },
};
// clang-format on

const ReverbSettings& ReverbModes::forIndex (int modeIndex) noexcept
{
    if (modeIndex == 2)
        return room;

    if (modeIndex == 1)
        return stadium;

    return hall;
}

float ReverbModes::longestDiffusionTime() noexcept
{
    return std::max ({ hall.diffusionMaxTime, stadium.diffusionMaxTime, room.diffusionMaxTime });
}

//==============================================================================
namespace
{
/** The longest delay a tap, a late line or a pre-late stage may be asked for, in milliseconds. */
constexpr float longDelayMilliseconds = 1000.0f;

int lengthFor (float samples) { return static_cast<int> (samples); }
} // namespace

void Reverb::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    samplesPerMs = sampleRate / 1000.0f;
    dampFilter.reset (sampleRate, VH::BasicFilters::softLowPass);
    cleanFilter.reset (sampleRate, VH::BasicFilters::highPass);

    const auto longLength = lengthFor (samplesPerMs * longDelayMilliseconds);
    tapLines = VH::DelayLineSet (2, longLength);
    // Sized for the longest span of all modes, so a later switch of mode cannot outgrow it.
    diffusionLines = VH::DelayLineSet (2 * static_cast<int> (numDiffusionStages),
                                       lengthFor (samplesPerMs * ReverbModes::longestDiffusionTime()));
    lateLines = VH::DelayLineSet (2 * static_cast<int> (numLateStages), longLength);
    preLateLines = VH::DelayLineSet (2 * static_cast<int> (numPreLateStages), longLength);

    for (size_t c = 0; c < 2; ++c)
    {
        const auto line = [c] (size_t pair) { return static_cast<int> (lane (c, pair)); };

        for (size_t j = 0; j < numTaps; ++j)
            tapLineStarts[lane (c, j)] = tapLines.lineStart (static_cast<int> (c));

        for (size_t i = 0; i < numDiffusionStages; ++i)
        {
            diffusionLineStarts[lane (c, i)] = diffusionLines.lineStart (line (i));
            diffusionModulators.start (lane (c, i), settings->diffusionRates[c][i] * settings->diffusionRateScale,
                                       sampleRate);
        }

        for (size_t i = 0; i < numLateStages; ++i)
        {
            lateLineStarts[lane (c, i)] = lateLines.lineStart (line (i));
            lateModulators.start (lane (c, i), settings->late.modulationRates[c][i] * settings->lateRateScale,
                                  sampleRate);
        }

        for (size_t i = 0; i < numPreLateStages; ++i)
        {
            preLateLineStarts[lane (c, i)] = preLateLines.lineStart (line (i));
            preLateDelays[lane (c, i)] = settings->preLateTimes[c][i] * samplesPerMs;
        }
    }

    loadModeTimes();
    applyTimeScales();
    prepared = true;
}

void Reverb::loadModeTimes()
{
    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t j = 0; j < numTaps; ++j)
        {
            tapDelays[lane (c, j)] = settings->tapTimes[c][j] * samplesPerMs;
            tapGains[lane (c, j)] = settings->tapGains[c][j];
        }

        for (size_t i = 0; i < numDiffusionStages; ++i)
            diffusionTimes[lane (c, i)] = settings->diffusionTimes[c][i];

        for (size_t i = 0; i < numLateStages; ++i)
        {
            lateDelays[lane (c, i)] = settings->late.delayTimes[c][i] * samplesPerMs;
            lateOutputGains[lane (c, i)] = settings->late.outputGains[c][i];
        }
    }
}

void Reverb::applyTimeScales()
{
    const auto factor = dream ? 3.0f : 1.0f;
    activeTimeScale = settings->sizeTimeScale * factor;
    activeDecayTime = settings->decayTime * factor;
    calculateMultipliers();
}

void Reverb::setDream (bool shouldDream)
{
    if (shouldDream == dream)
        return;

    dream = shouldDream;
    applyTimeScales();
}

// A mode entered during playback keeps the memories, their lengths and the pre-late delays of the mode prepared
// last, and runs its modulators at the table rates without the preparation's rate scales; the next preparation
// makes it the prepared mode.
void Reverb::setMode (int modeIndex)
{
    if (modeIndex == currentMode)
        return;

    currentMode = modeIndex;
    settings = &ReverbModes::forIndex (modeIndex);
    applyTimeScales();
    loadModeTimes();

    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < numDiffusionStages; ++i)
            diffusionModulators.retune (lane (c, i), settings->diffusionRates[c][i], sampleRate);

        for (size_t i = 0; i < numLateStages; ++i)
            lateModulators.retune (lane (c, i), settings->late.modulationRates[c][i], sampleRate);
    }
}

void Reverb::calculateMultipliers()
{
    lateNormalisers = { 1.0f, 1.0f };
    earlyNormalisers = { 1.0f, 1.0f };

    for (size_t c = 0; c < 2; ++c)
    {
        for (size_t i = 0; i < numLateStages; ++i)
        {
            // The loss of one pass through the stage at full size, for a 60 dB fall over the decay time.
            const auto decibels = settings->late.delayTimes[c][i] * activeTimeScale * -60.0f / activeDecayTime;
            lateGains[lane (c, i)] = std::pow (10.0f, std::max (-96.0f, decibels) / 20.0f);
            lateNormalisers[c] += (1.0f - settings->late.outputGains[c][i]) / 7.0f;
        }

        // Both channels gain from every pass, so each early normaliser takes the sum twice.
        for (size_t j = 0; j < numTaps; ++j)
        {
            earlyNormalisers[0] += 0.25f - settings->tapGains[0][j];
            earlyNormalisers[1] += 0.25f - settings->tapGains[1][j];
        }
    }

    diffusionCoefficient = settings->diffusionCoefficient;
    lateCoefficient = settings->late.coefficient;
    preLateCoefficient = settings->preLateCoefficient;
}

void Reverb::updateCutoffs (float damp, float clean)
{
    dampFilter.setCutoff (VH::limitCutoff (dampRange.convertFrom0to1 (1.0f - damp), sampleRate));
    cleanFilter.setCutoff (VH::limitCutoff (cleanRange.convertFrom0to1 (clean), sampleRate));
}

Reverb::SizeScaling Reverb::scalingFor (float size) const noexcept
{
    return { size * (activeTimeScale - 1.0f) + 1.0f, (1.0f - size) * (settings->smallSizeDivisor - 1.0f) + 1.0f,
             (settings->diffusionMinTime + (settings->diffusionMaxTime - settings->diffusionMinTime) * size)
                 * samplesPerMs };
}

void Reverb::planReads (const float* sizes, int numFrames) noexcept
{
    using VH::Float4;
    const auto diffusionDepth = Float4::splat (settings->diffusionDepth);
    const auto lateDepth = Float4::splat (settings->lateDepth);
    const auto one = Float4::splat (1.0f);

    diffusionModulators.run (numFrames, diffusionModulation[0].data());
    lateModulators.run (numFrames, lateModulation[0].data());

    for (int n = 0; n < numFrames; ++n)
    {
        const auto row = static_cast<size_t> (n);
        const auto scaling = scalingFor (sizes[n]);
        const auto sizeScale = Float4::splat (scaling.sizeScale);

        // The taps read after this frame's write. The first tap does not follow "size": its lanes scale by 1.
        Lanes<numTaps> taps;
        (Float4::load (tapDelays.data()) * Float4::lowPairs (one, sizeScale)).store (taps.data());
        (Float4::load (tapDelays.data() + 4) * sizeScale).store (taps.data() + 4);
        tapLines.locate (taps, tapLineStarts, n + 1, tapReads[row]);

        preLateLines.locate (preLateDelays, preLateLineStarts, n, preLateReads[row]);

        const auto span = Float4::splat (scaling.diffusionSpan);
        Lanes<numDiffusionStages> diffusion;
        for (size_t k = 0; k < diffusion.size(); k += 4)
            (Float4::load (diffusionTimes.data() + k) * span
             * (one + diffusionDepth * Float4::load (diffusionModulation[row].data() + k)))
                .store (diffusion.data() + k);
        diffusionLines.locate (diffusion, diffusionLineStarts, n, diffusionReads[row]);

        const auto divisor = Float4::splat (scaling.lateGainDivisor);
        Lanes<lateRowPairs> late;
        for (size_t k = 0; k < late.size(); k += 4)
        {
            ((Float4::load (lateModulation[row].data() + k) * lateDepth + one)
             * (Float4::load (lateDelays.data() + k) * sizeScale))
                .store (late.data() + k);
            (Float4::load (lateGains.data() + k) / divisor).store (lateReadGains[row].data() + k);
        }
        lateLines.locate (late, lateLineStarts, n, lateReads[row]);
    }
}

void Reverb::process (const float* input, const float* sizes, float* output, int numFrames) noexcept
{
    jassert (numFrames <= maxRunLength);
    planReads (sizes, numFrames);

    if (VH::cpuFlushesDenormals())
        processFrames<VH::DenormalFlush::byCpu> (input, output, numFrames);
    else
        processFrames<VH::DenormalFlush::explicitly> (input, output, numFrames);
}

template <VH::DenormalFlush flush>
void Reverb::processFrames (const float* input, float* output, int numFrames) noexcept
{
    // Every memory feeds the output sooner or later, so a value that is not a number anywhere inside shows there.
    auto check = VH::Float4::splat (0.0f);

    for (int n = 0; n < numFrames; ++n)
    {
        const auto frame = processFrame<flush> (VH::Float4::loadPair (input + 2 * n), static_cast<size_t> (n));
        frame.storePair (output + 2 * n);
        check = check + (frame - frame);
    }

    if (! check.pairIsFinite())
        recoverFromFault (output, numFrames);
}

// Nothing the processor feeds in can get here; should anything ever, it must not ring on for good.
void Reverb::recoverFromFault (float* output, int numFrames) noexcept
{
    flush();
    lateState = VH::Float4::splat (0.0f);
    dampFilter.clear();
    cleanFilter.clear();
    std::fill (output, output + 2 * numFrames, 0.0f);
}

template <VH::DenormalFlush flush>
void Reverb::processPreLrAPF (VH::Float4& frame, size_t row) noexcept
{
    const auto& reads = preLateReads[row];
    const auto coefficient = VH::Float4::splat (preLateCoefficient);

    for (size_t i = 0; i < numPreLateStages; ++i)
        VH::crossAllpass<flush> (preLateLines, static_cast<int> (i), frame, preLateLines.read (reads, i), coefficient);

    preLateLines.advance();
}

template <VH::DenormalFlush flush>
void Reverb::processErAPF (VH::Float4& frame, size_t row) noexcept
{
    const auto& reads = diffusionReads[row];
    const auto coefficient = VH::Float4::splat (diffusionCoefficient);

    for (size_t i = 0; i < numDiffusionStages; ++i)
        VH::crossAllpass<flush> (diffusionLines, static_cast<int> (i), frame, diffusionLines.read (reads, i),
                                 coefficient);

    diffusionLines.advance();
}

template <VH::DenormalFlush flush>
void Reverb::processAbsorbentAPF (VH::Float4& frame, size_t row, size_t stage) noexcept
{
    // The delayed samples lose what one pass of the line costs at the decay time in force.
    const auto delayed =
        VH::Float4::loadPair (lateReadGains[row].data() + 2 * stage) * lateLines.read (lateReads[row], stage);
    VH::crossAllpass<flush> (lateLines, static_cast<int> (stage), frame, delayed, VH::Float4::splat (lateCoefficient));
}

template <VH::DenormalFlush flush>
VH::Float4 Reverb::processFrame (VH::Float4 input, size_t row) noexcept
{
    using VH::Float4;
    const auto zero = Float4::splat (0.0f);

    // Early taps and their weighted sums, which keep the channels apart.
    tapLines.write (0, input.first());
    tapLines.write (1, input.second());
    tapLines.advance();

    const auto& tapRow = tapReads[row];
    std::array<Float4, numTaps> taps;
    auto early = zero;

    for (size_t j = 0; j < numTaps; ++j)
    {
        taps[j] = tapLines.read (tapRow, j);
        early = early + taps[j] * Float4::loadPair (tapGains.data() + 2 * j);
    }

    early = early * Float4::loadPair (earlyNormalisers.data());

    // One tap, through the pre-late chain, feeds the late loop.
    auto preLate = taps[static_cast<size_t> (settings->preLateTap)];
    processPreLrAPF<flush> (preLate, row);

    lateState = cleanFilter.process<flush> (dampFilter.process<flush> (lateState + preLate));

    processErAPF<flush> (early, row);

    // A 2x2 Householder reflection: each side becomes minus the other.
    lateState = lateState - ((zero + lateState) + lateState.swappedPairs());

    auto late = zero;

    for (size_t i = 0; i < numLateStages; ++i)
    {
        processAbsorbentAPF<flush> (lateState, row, i);
        late = late + lateState * Float4::loadPair (lateOutputGains.data() + 2 * i);
    }
    lateLines.advance();

    late = late * Float4::loadPair (lateNormalisers.data());
    return dream ? late : late + early;
}

void Reverb::flush() noexcept
{
    if (! prepared)
        return;

    lateLines.zero();
    tapLines.zero();
    diffusionLines.zero();
    preLateLines.zero();
}

double Reverb::tailLengthSeconds (int modeIndex, bool dreaming) noexcept
{
    const auto& mode = ReverbModes::forIndex (modeIndex);
    const auto factor = dreaming ? 3.0 : 1.0;
    const auto longestTap = std::max (*std::max_element (mode.tapTimes[0].begin(), mode.tapTimes[0].end()),
                                      *std::max_element (mode.tapTimes[1].begin(), mode.tapTimes[1].end()));

    // The decay time is a 60 dB fall; the stages' own ringing stretches the measured fall, so the tail is taken
    // to last until the nominal fall reaches 80 dB, counted from the latest tap at the largest size.
    const auto decay = static_cast<double> (mode.decayTime) * factor * 80.0 / 60.0;
    const auto predelay = static_cast<double> (longestTap * mode.sizeTimeScale) * factor;
    return (decay + predelay) / 1000.0;
}

float Reverb::getTapDelay (int channel, int tap) const noexcept
{
    return tapDelays[lane (static_cast<size_t> (channel), static_cast<size_t> (tap))];
}

float Reverb::getPreLateDelay (int channel, int stage) const noexcept
{
    return preLateDelays[lane (static_cast<size_t> (channel), static_cast<size_t> (stage))];
}

float Reverb::getLateGain (int channel, int stage) const noexcept
{
    return lateGains[lane (static_cast<size_t> (channel), static_cast<size_t> (stage))];
}

float Reverb::getLateNormaliser (int channel) const noexcept { return lateNormalisers[static_cast<size_t> (channel)]; }

float Reverb::getEarlyNormaliser (int channel) const noexcept
{
    return earlyNormalisers[static_cast<size_t> (channel)];
}

VH::Modulator Reverb::getDiffusionModulator (int channel, int stage) const noexcept
{
    return diffusionModulators.get (lane (static_cast<size_t> (channel), static_cast<size_t> (stage)));
}

VH::Modulator Reverb::getLateModulator (int channel, int stage) const noexcept
{
    return lateModulators.get (lane (static_cast<size_t> (channel), static_cast<size_t> (stage)));
}
