#include "Reverb.h"

void Reverb::prepare (float newSampleRate)
{
    sampleRate = newSampleRate;
    samplesPerMs = sampleRate / 1000.0f;
    dampFilter.reset (sampleRate, VH::BasicFilters::softLowPass);
    cleanFilter.reset (sampleRate, VH::BasicFilters::highPass);
    cutoffsDamp = cutoffsClean = std::numeric_limits<float>::quiet_NaN();

    // Sized for every mode, so that a later switch of mode cannot outgrow them.
    fullSizeReads = longestReads (samplesPerMs, 1.0f);
    const auto& longest = fullSizeReads;
    tapLines = VH::DelayLineSet (2, VH::lengthForDelay (longest.taps));
    diffusionLines =
        VH::DelayLineSet (2 * static_cast<int> (numDiffusionStages), VH::lengthForDelay (longest.diffusion));
    lateLines = VH::DelayLineSet (2 * static_cast<int> (numLateStages), VH::lengthForDelay (longest.late));
    preLateLines = VH::DelayLineSet (2 * static_cast<int> (numPreLateStages), VH::lengthForDelay (longest.preLate));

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

// Every mode, dreaming, which stretches the delays the most, with each modulator at its peak, in the arithmetic of
// the reads (loadModeTimes, scaling and planReads).
Reverb::LongestReads Reverb::longestReads (float samplesPerMs, float size) noexcept
{
    constexpr auto peak = 1.0f;
    LongestReads longest {};

    for (const auto* mode : { &ReverbModes::hall, &ReverbModes::stadium, &ReverbModes::room })
    {
        const auto stretched = scaling (*mode, mode->sizeTimeScale * 3.0f, samplesPerMs, size);

        for (size_t c = 0; c < 2; ++c)
        {
            for (size_t j = 0; j < numTaps; ++j)
                longest.taps = std::max (longest.taps,
                                         mode->tapTimes[c][j] * samplesPerMs * (j == 0 ? 1.0f : stretched.sizeScale));

            for (size_t i = 0; i < numDiffusionStages; ++i)
                longest.diffusion = std::max (longest.diffusion, mode->diffusionTimes[c][i] * stretched.diffusionSpan
                                                                     * (1.0f + mode->diffusionDepth * peak));

            for (size_t i = 0; i < numLateStages; ++i)
                longest.late =
                    std::max (longest.late, (peak * mode->lateDepth + 1.0f)
                                                * (mode->late.delayTimes[c][i] * samplesPerMs * stretched.sizeScale));

            for (size_t i = 0; i < numPreLateStages; ++i)
                longest.preLate = std::max (longest.preLate, mode->preLateTimes[c][i] * samplesPerMs);
        }
    }

    return longest;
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
    // Knobs at rest ask for the same cutoffs block after block.
    if (damp == cutoffsDamp && clean == cutoffsClean)
        return;

    cutoffsDamp = damp;
    cutoffsClean = clean;
    dampFilter.setCutoff (VH::limitCutoff (dampRange.convertFrom0to1 (1.0f - damp), sampleRate));
    cleanFilter.setCutoff (VH::limitCutoff (cleanRange.convertFrom0to1 (clean), sampleRate));
}

Reverb::SizeScaling Reverb::scalingFor (float size) const noexcept
{
    return scaling (*settings, activeTimeScale, samplesPerMs, size);
}

Reverb::SizeScaling
    Reverb::scaling (const ReverbSettings& mode, float timeScale, float samplesPerMs, float size) noexcept
{
    return { size * (timeScale - 1.0f) + 1.0f, (1.0f - size) * (mode.smallSizeDivisor - 1.0f) + 1.0f,
             (mode.diffusionMinTime + (mode.diffusionMaxTime - mode.diffusionMinTime) * size) * samplesPerMs };
}

template <VH::Reach reach>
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
        tapLines.locate<reach> (taps, tapLineStarts, n + 1, tapReads[row]);

        preLateLines.locate<reach> (preLateDelays, preLateLineStarts, n, preLateReads[row]);

        const auto span = Float4::splat (scaling.diffusionSpan);
        Lanes<numDiffusionStages> diffusion;
        for (size_t k = 0; k < diffusion.size(); k += 4)
            (Float4::load (diffusionTimes.data() + k) * span
             * (one + diffusionDepth * Float4::load (diffusionModulation[row].data() + k)))
                .store (diffusion.data() + k);
        diffusionLines.locate<reach> (diffusion, diffusionLineStarts, n, diffusionReads[row]);

        const auto divisor = Float4::splat (scaling.lateGainDivisor);
        Lanes<lateRowPairs> late;
        for (size_t k = 0; k < late.size(); k += 4)
        {
            ((Float4::load (lateModulation[row].data() + k) * lateDepth + one)
             * (Float4::load (lateDelays.data() + k) * sizeScale))
                .store (late.data() + k);
            (Float4::load (lateGains.data() + k) / divisor).store (lateReadGains[row].data() + k);
        }
        lateLines.locate<reach> (late, lateLineStarts, n, lateReads[row]);
    }
}

void Reverb::process (const float* input, const float* sizes, float* output, int numFrames) noexcept
{
    jassert (numFrames <= maxRunLength);

    // Until every line has been written through since a flush, reads tell what was written since from what was
    // there before.
    const auto refilling =
        tapLines.isRefilling() || diffusionLines.isRefilling() || lateLines.isRefilling() || preLateLines.isRefilling();

    if (refilling)
        planReads<VH::Reach::sinceSilence> (sizes, numFrames);
    else
        planReads<VH::Reach::anything> (sizes, numFrames);

    const auto finite = VH::cpuFlushesDenormals()
                            ? processFrames<VH::DenormalFlush::byCpu> (input, output, numFrames)
                            : processFrames<VH::DenormalFlush::explicitly> (input, output, numFrames);

    if (refilling)
        for (auto* lines : { &tapLines, &diffusionLines, &lateLines, &preLateLines })
            lines->countWrites (numFrames);

    if (! finite)
        recoverFromFault (output, numFrames);
}

template <VH::DenormalFlush flush>
bool Reverb::processFrames (const float* input, float* output, int numFrames) noexcept
{
    // Every memory feeds the output sooner or later, so a value that is not a number anywhere inside shows there.
    auto check = VH::Float4::splat (0.0f);

    for (int n = 0; n < numFrames; ++n)
    {
        const auto frame = processFrame<flush> (VH::Float4::loadPair (input + 2 * n), static_cast<size_t> (n));
        frame.storePair (output + 2 * n);
        check = check + (frame - frame);
    }

    return check.pairIsFinite();
}

// Nothing the processor feeds in can get here; should anything ever, it must not ring on for good.
void Reverb::recoverFromFault (float* output, int numFrames) noexcept
{
    clear();
    std::fill (output, output + 2 * numFrames, 0.0f);
}

void Reverb::clear() noexcept
{
    flush();
    lateState = VH::Float4::splat (0.0f);
    dampFilter.clear();
    cleanFilter.clear();
}

bool Reverb::watchRun (int numFrames, float limit, float size, float framesToFullSize) noexcept
{
    const auto loudest = VH::Float4::splat (limit);
    const auto now = longestReads (samplesPerMs, size);

    // Whether a set has stored nothing as loud as the limit for as long as a read could reach back, before its
    // memories are written through again: the longest read now, or at full size once "size" has got there.
    const auto watch = [&] (VH::DelayLineSet& lines, float LongestReads::*longest)
    {
        lines.watchWrites (numFrames, loudest);
        const auto reach = std::max (now.*longest, fullSizeReads.*longest - framesToFullSize);
        return lines.isQuietFor (VH::lengthForDelay (reach));
    };

    // Every set is watched, whatever the others show.
    const auto taps = watch (tapLines, &LongestReads::taps);
    const auto diffusion = watch (diffusionLines, &LongestReads::diffusion);
    const auto late = watch (lateLines, &LongestReads::late);
    const auto preLate = watch (preLateLines, &LongestReads::preLate);

    return taps && diffusion && late && preLate && lateState.pairIsBelow (limit) && dampFilter.isQuieterThan (limit)
           && cleanFilter.isQuieterThan (limit);
}

void Reverb::stopWatching() noexcept
{
    for (auto* lines : { &tapLines, &diffusionLines, &lateLines, &preLateLines })
        lines->stopWatching();
}

void Reverb::idle (int numFrames) noexcept
{
    diffusionModulators.skip (numFrames);
    lateModulators.skip (numFrames);
}

template <VH::DenormalFlush flush>
void Reverb::processPreLateChain (VH::Float4& frame, size_t row) noexcept
{
    const auto& reads = preLateReads[row];
    const auto coefficient = VH::Float4::splat (preLateCoefficient);

    for (size_t i = 0; i < numPreLateStages; ++i)
        VH::crossAllpass<flush> (preLateLines, static_cast<int> (i), frame, preLateLines.read (reads, i), coefficient);

    preLateLines.advance();
}

template <VH::DenormalFlush flush>
void Reverb::processDiffusion (VH::Float4& frame, size_t row) noexcept
{
    const auto& reads = diffusionReads[row];
    const auto coefficient = VH::Float4::splat (diffusionCoefficient);

    for (size_t i = 0; i < numDiffusionStages; ++i)
        VH::crossAllpass<flush> (diffusionLines, static_cast<int> (i), frame, diffusionLines.read (reads, i),
                                 coefficient);

    diffusionLines.advance();
}

template <VH::DenormalFlush flush>
void Reverb::processLateStage (VH::Float4& frame, size_t row, size_t stage) noexcept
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
    processPreLateChain<flush> (preLate, row);

    lateState = cleanFilter.process<flush> (dampFilter.process<flush> (lateState + preLate));

    processDiffusion<flush> (early, row);

    // A 2x2 Householder reflection: each side becomes minus the other.
    lateState = lateState - ((zero + lateState) + lateState.swappedPairs());

    auto late = zero;

    for (size_t i = 0; i < numLateStages; ++i)
    {
        processLateStage<flush> (lateState, row, i);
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

    lateLines.silence();
    tapLines.silence();
    diffusionLines.silence();
    preLateLines.silence();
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
