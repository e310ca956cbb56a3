/*
 * Renders the processing chain one sample at a time so that tests can compare the bits. prepare
 * sizes the side delays, designs the shelf, dip and tone filters, prepares the nested Engine and
 * starts every smoother at the given parameters, so it must be called before process. Each process
 * call retargets the smoothers. Then, for every sample, it derives pad geometry from x and y,
 * passes the side delays through Engine, and shapes the result with tone, shelf, compensation,
 * dip, side and output gains before mixing with the dry input. Engine keeps its delay lines,
 * modulators and feedback state between calls.
 */
#pragma once

#include "engine/BrevaneEngine.h"

/** A plain sample-by-sample rendition of the whole audio path, written for clarity rather than speed. Tests
    render the same input through it and through the engine (or the processor) and demand identical bits. */
class ReferenceRenderer
{
public:
    using Parameters = BrevaneEngine::Parameters;

    /* At 48000 Hz each side delay holds 42240 samples, while sideDelayMax is 38.4 samples, the
       longest delay process asks for. toneFloor is where 3000 Hz sits on the 20 Hz to 20 kHz log
       range. */
    void prepare (float fs, const Parameters& p)
    {
        sampleRate = fs;
        levelFollower.configure (fs);
        for (auto& buffer : sideDelayBuffers)
            buffer = VH::CircularBuffer<float> (static_cast<int> (fs * 0.8f * 1.1f));
        sideDelayMax = fs / 1000.0f * 0.8f;
        for (auto& shelf : shelves)
            shelf.design (fs);
        for (auto& dip : dips)
            dip.reset (fs);
        engine.prepare (fs);
        for (auto& tone : toneFilters)
            tone.reset (fs, OnePole::softLowPass);
        toneFloor = toneRange.convertTo0to1 (3000.0f);
        outputSmoother.start (25.0f, fs, p.output);
        mixSmoother.start (25.0f, fs, p.mix);
        reverbSmoother.start (50.0f, fs, p.rvrb);
        sizeSmoother.start (300.0f, fs, p.size);
        dampSmoother.start (50.0f, fs, p.damp);
        cleanSmoother.start (50.0f, fs, p.clean);
        xSmoother.start (50.0f, fs, p.x);
        ySmoother.start (50.0f, fs, p.y);
    }

    /** Processes a block in place; channels is the processor's output channel count (1 or 2). The reverb's
        memories are zeroed after each sample listed in flushesAfter, and everything that holds signal after each
        one in clearsAfter. */
    void process (juce::AudioBuffer<float>& buffer,
                  int channels,
                  const Parameters& p,
                  const std::vector<int>& flushesAfter = {},
                  const std::vector<int>& clearsAfter = {})
    {
        /* Holds denormal flushing on for the whole block. */
        juce::ScopedNoDenormals noDenormals;

        xSmoother.setTarget (p.x);
        ySmoother.setTarget (p.y);
        outputSmoother.setTarget (p.output);
        mixSmoother.setTarget (p.mix);
        reverbSmoother.setTarget (p.rvrb);
        sizeSmoother.setTarget (p.size);
        dampSmoother.setTarget (p.damp);
        cleanSmoother.setTarget (p.clean);

        engine.setDream (p.dream != 0.0f);
        /* Uses reverbAmount as the previous block's last sample left it (0 before the first
           block), so the cutoff is fixed per block. reverbAmount 0 gives the range top, 20 kHz,
           and 1 gives toneFloor, 3000 Hz; limit then caps the result below fs/2.01. */
        const auto tone = toneRange.convertFrom0to1 ((1.0f - toneFloor) * (1.0f - reverbAmount) + toneFloor);
        for (auto& filter : toneFilters)
            filter.setCutoff (limit (tone));
        engine.setMode (static_cast<int> (p.reverbMode));
        /* The damp and clean cutoffs also hold for the whole block, taken from the smoothers'
           values before this block's steps. */
        engine.updateCutoffs (dampSmoother.getCurrent(), cleanSmoother.getCurrent());
        /* Bypass only zeroes the processed share in the final mix. Every stage still runs, so the
           filter and delay state keeps following the input. */
        const auto bypassFactor = p.bypassAll != 0.0f ? 0.0f : 1.0f;

        auto* left = buffer.getWritePointer (0);
        /* With one channel both pointers alias. Each sample is read before it is written, and the
           right path's result is the one that stays. */
        auto* right = channels >= 2 ? buffer.getWritePointer (1) : left;
        /* Width, in pad units, of the ramps for the mono fold and the dip. */
        constexpr auto c = 0.1f;

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto mix = mixSmoother.next();
            const auto o = outputSmoother.next();
            const auto x = xSmoother.next();
            const auto y = ySmoother.next();
            const auto rvrb = reverbSmoother.next();
            const auto size = sizeSmoother.next();
            dampSmoother.next();
            cleanSmoother.next();

            /* Pad coordinates in [-1, 1], from x and y in [0, 1]. */
            const auto padX = 2.0f * x - 1.0f;
            const auto padY = 2.0f * y - 1.0f;
            /* This is 0.2 at the pad centre and about 1 at a corner, where x and y are each 0 or
               1. */
            const auto padRadius = std::sqrt (padX * padX + padY * padY) * 0.8f / 1.4142135f + 0.2f;
            /* For example, rvrb 1 at a corner gives about 1, and rvrb 0 at the centre gives 0.1 ×
               0.2 = 0.02. */
            reverbAmount = (rvrb * 0.9f + 0.1f) * padRadius;
            const auto centreWeight = 1.0f - std::abs (padX);
            /* w grows from c at padY 0 to 0.5 at |padY| 1, which widens the side ramps below. */
            const auto w = (0.5f - c) * std::abs (padY) + c;
            /* sideLeft is zero left of centre and rises to 1 as x goes from 0.5 to 0.5 + w. For
               example, w 0.1 and x 0.55 give 0.5. */
            const auto sideLeft = x < 0.5f ? 0.0f : (std::min (x, w + 0.5f) - 0.5f) / w;
            const auto s = x < 0.5f - w ? 0.5f - w : std::min (x, 0.5f);
            /* This mirrors sideLeft: it is zero for x at or above 0.5 and 1 at or below 0.5 − w.
               With w 0.1 and x 0.45, s is 0.45 and sideRight is 0.5. */
            const auto sideRight = (0.5f - s) / w;

            /* Spans ±24 dB over o in [-1, 1], floored at −96 dB. o −0.5 gives −12 dB (about
               0.251), o 0.5 is inverted to +12 dB (about 3.98), and o 0 gives 1. */
            auto outputGain = std::pow (10.0f, std::max (-96.0f, -24.0f * std::abs (o)) / 20.0f);
            if (o >= 0.0f)
                outputGain = 1.0f / outputGain;

            const auto inL = left[i];
            const auto inR = right[i];
            /* Non-finite input becomes 0 for the dry path too. The clamp to ±1e9 then applies only
               to what enters the processing chain. */
            const auto dryL = std::isfinite (inL) ? inL : 0.0f;
            const auto dryR = std::isfinite (inR) ? inR : 0.0f;
            const auto safeL = std::clamp (dryL, -1.0e9f, 1.0e9f);
            const auto safeR = std::clamp (dryR, -1.0e9f, 1.0e9f);
            const auto mono = (safeL + safeR) * 0.5f;
            levelFollower.advance (mono);
            /* level holds the follower's reading after this sample. */
            level = levelFollower.getDecibels();

            /* k ramps from 0 to 1 as y goes from 0.5 to 0.6, so the fold to mono starts above the
               centre line. For example, y 0.55 and x 0.5 give k 0.5, centreWeight 1 and m 0.5. */
            const auto k = y < 0.5f ? 0.0f : (std::min (y, c + 0.5f) - 0.5f) / c;
            const auto m = std::max (padY, centreWeight) * k;
            /* When m is 1 or more, the sample is taken straight from mono instead of being
               blended. */
            const auto sL = m >= 1.0f ? mono : safeL * (1.0f - m) + m * mono;
            const auto sR = m >= 1.0f ? mono : safeR * (1.0f - m) + m * mono;
            sideDelayBuffers[0].write (sL);
            sideDelayBuffers[1].write (sR);
            /* The delay shrinks to 5% of its width as m reaches 1, and it scales with mix, so mix
               0 asks for zero delay. */
            const auto preL = sideDelayBuffers[0].read (sideLeft * sideDelayMax * (1.0f - 0.95f * m) * mix);
            const auto preR = sideDelayBuffers[1].read (sideRight * sideDelayMax * (1.0f - 0.95f * m) * mix);

            /* Size is applied per sample, from the smoothed value. */
            engine.setSize (size);
            float wetL = 0.0f, wetR = 0.0f;
            engine.process (preL, preR, wetL, wetR);

            const auto wetMono = (wetL + wetR) * 0.5f;
            /* j goes from 0 to 0.5 as y goes from 0.5 to 1. With y 1, x 0.5 and size 1, m2 = 1 ×
               0.5 × 0.9 × 2 = 0.9. */
            const auto j = y < 0.5f ? 0.0f : std::min (1.0f, y) - 0.5f;
            const auto m2 = std::max (padY, centreWeight) * (j * (size * 0.2f + 0.7f) * 2.0f);
            wetL = m2 >= 1.0f ? wetMono : wetL * (1.0f - m2) + m2 * wetMono;
            wetR = m2 >= 1.0f ? wetMono : wetR * (1.0f - m2) + m2 * wetMono;

            /* gWet climbs from 0 to 1 over rvrb 0 to 0.5. gDry holds 1 up to rvrb 0.5, then falls
               to 0 at 1, and is further reduced by reverbAmount. For example, rvrb 0.75 gives gWet
               1 and gDry 0.5 × (1 − 0.75 × reverbAmount). */
            const auto gWet = rvrb < 0.0f ? 0.0f : 2.0f * std::min (0.5f, rvrb);
            const auto gDry =
                (rvrb < 0.5f ? 1.0f : 2.0f - 2.0f * std::min (1.0f, rvrb)) * (1.0f - 0.75f * reverbAmount * gWet);
            auto oL = preL * gDry + wetL * gWet;
            auto oR = preR * gDry + wetR * gWet;
            oL = toneFilters[0].process (oL);
            oR = toneFilters[1].process (oR);

            const auto absY = std::abs (padY);
            /* k2 is 1 at padY 0 and 0.3 at |padY| 1; it sets how far the side amounts blend in the
               shelf. */
            const auto k2 = absY < 1.0f ? absY * 0.3f + (1.0f - absY) : 0.3f;
            const auto aL = sideLeft * k2;
            const auto aR = sideRight * k2;
            const auto hL = shelves[0].process (oL);
            const auto hR = shelves[1].process (oR);
            /* The full shelf applies only when the side amount reaches 1; below that it is a
               linear blend. */
            const auto L1 = aL >= 1.0f ? hL : (1.0f - aL) * oL + aL * hL;
            const auto R1 = aR >= 1.0f ? hR : (1.0f - aR) * oR + aR * hR;

            /* Applies −8 dB per unit of reverbAmount, so reverbAmount 1 gives about 0.398. At 0 or
               below the gain is inverted, which at exactly 0 still gives 1. */
            auto comp = std::pow (10.0f, std::max (-96.0f, -8.0f * std::abs (reverbAmount)) / 20.0f);
            if (reverbAmount <= 0.0f)
                comp = 1.0f / comp;
            const auto L2 = L1 * comp;
            const auto R2 = R1 * comp;

            /* Both dips run every sample, even when blended out, so their state stays current. */
            const auto pL = dips[0].process (L2);
            const auto pR = dips[1].process (R2);
            /* y is clamped to [0.4, 0.5]. t is 0 (full dip) at y 0.4 or lower and 1 (no dip) at y
               0.5 or higher; y 0.45 blends halfway. */
            const auto yDip = y < 0.5f - c ? 0.5f - c : std::min (0.5f, y);
            const auto t = (yDip - (0.5f - c)) / c;
            const auto L3 = t == 0.0f ? pL : (1.0f - t) * pL + t * L2;
            const auto R3 = t == 0.0f ? pR : (1.0f - t) * pR + t * R2;

            /* Each channel loses 3 dB per unit of its side amount, so sideLeft 1 gives about 0.708
               on the left. */
            const auto L4 = L3 * farSide (sideLeft);
            const auto R4 = R3 * farSide (sideRight);
            const auto L5 = L4 * outputGain;
            const auto R5 = R4 * outputGain;

            const auto mixEff = mix * bypassFactor;
            /* Mix 1 returns the processed sample alone. Otherwise it blends with the dry input,
               which has non-finite values zeroed but is not clamped. */
            left[i] = mixEff < 1.0f ? mixEff * L5 + (1.0f - mixEff) * dryL : L5;
            right[i] = mixEff < 1.0f ? mixEff * R5 + (1.0f - mixEff) * dryR : R5;

            /* Flushes and clears happen after sample i is written, so sample i + 1 is the first to
               see the emptied state. */
            for (const auto after : flushesAfter)
                if (after == i)
                    engine.flush();

            for (const auto after : clearsAfter)
                if (after == i)
                    clearSignal();
        }
    }

    /* Zeroes only the engine's delay memories, not its carried loop state or its filters. */
    void flush() { engine.flush(); }

    /** Zeroes everything that holds signal: the reverb's memories, loop state and loop filters, the side delays, the
        tone, shadow and dip filters and the level follower. */
    void clearSignal()
    {
        engine.clearSignal();
        for (auto& buffer : sideDelayBuffers)
            buffer.zero();
        for (auto& shelf : shelves)
            shelf.lastInput = shelf.lastHighPass = 0.0f;
        for (auto& dip : dips)
            dip.x1 = dip.x2 = dip.y1 = dip.y2 = 0.0f;
        for (auto& tone : toneFilters)
            tone.state = 0.0f;
        levelFollower.clear();
    }

    /* The follower's reading in decibels after the last processed sample; −90 until the first
       sample. */
    float level = -90.0f;

private:
    /** One channel of the one-pole filter, in its plain form. */
    struct OnePole
    {
        enum Type
        {
            softLowPass,
            highPass
        };

        /* Also clears state. maxFrequency caps cutoffs just below half the sample rate. */
        void reset (float fs, Type t)
        {
            sampleRate = fs;
            type = t;
            state = 0.0f;
            maxFrequency = fs / 2.01f;
        }

        /* Computes a prewarped one-pole coefficient: g is the tangent term, and G = g / (1 + g)
           stays below 1 for positive g. */
        void setCutoff (float f)
        {
            const auto fc = std::min (f, maxFrequency);
            const auto T = 1.0f / sampleRate;
            const auto g = VH::tangent (fc * 6.2831855f * T * 0.5f) * (2.0f / T) * T * 0.5f;
            G = g / (1.0f + g);
        }

        /* Trapezoidal update: lp moves by v while state advances by 2v. The soft low-pass adds
           back G times the high-pass part, so high frequencies are never fully removed. */
        float process (float x)
        {
            const auto v = (x - state) * G;
            const auto lp = state + v;
            state = lp + v;
            const auto hp = x - lp;
            return VH::flushDenormal (type == softLowPass ? lp + G * hp : hp);
        }

        float sampleRate = 44100.0f, maxFrequency = 20000.0f, state = 0.0f, G = 0.0f;
        Type type = softLowPass;
    };

    /** One channel of the head-shadow shelf. */
    struct Shelf
    {
        /* Designs a first-order high-pass and mixes it back with c3 = −0.9 against c4 = 1, so
           process returns x − 0.9 × hp, a cut of the highs. */
        void design (float fs)
        {
            const auto fc = std::min (std::min (frequency, 4000.0f), fs / 2.01f);
            const auto w = fc * 6.2831855f / fs;
            const auto t = VH::tangent (w * 0.5f) * (0.1f + 1.0f) * 0.25f;
            const auto a = -(1.0f - t) / (1.0f + t);
            c0 = (1.0f - a) * 0.5f;
            c1 = -c0;
            c2 = a;
            c3 = 0.1f - 1.0f;
            c4 = 1.0f;
            frequency = fs / 2.01f;
        }

        /* The result is flushed of denormals before being stored as feedback. */
        float process (float x)
        {
            const auto hp = VH::flushDenormal (c0 * x + c1 * lastInput - c2 * lastHighPass);
            lastInput = x;
            lastHighPass = hp;
            return c4 * x + c3 * hp;
        }

        float c0 = 0, c1 = 0, c2 = 0, c3 = 0, c4 = 0, lastInput = 0, lastHighPass = 0, frequency = 20000.0f;
    };

    /** One channel of the output dip: a 7 dB cut at 3150 Hz. */
    struct Peak
    {
        /* A peaking biquad in normalised form. V is the linear gain of −7 dB, and placing K / V in
           the denominator makes it a cut; a1 equals b1, as it does in any such peak. */
        void reset (float fs)
        {
            x1 = x2 = y1 = y2 = 0.0f;
            const auto K = VH::tangent (9896.018f / fs);
            const auto V = std::pow (10.0f, -0.35f);
            const auto d = 1.0f + K / V + K * K;
            b0 = (1.0f + K + K * K) / d;
            b1 = 2.0f * (K * K - 1.0f) / d;
            b2 = (1.0f - K + K * K) / d;
            a1 = b1;
            a2 = (1.0f - K / V + K * K) / d;
        }

        /* Direct form I: past inputs and outputs shift by one each sample. */
        float process (float x)
        {
            const auto y = VH::flushDenormal (b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2);
            x2 = x1;
            x1 = x;
            y2 = y1;
            y1 = y;
            return y;
        }

        float b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    /** The early, pre-late, diffusion and late stages exactly in the order they are described. */
    class Engine
    {
    public:
        /* Tap, pre-late and late lines hold one second of samples, and diffusion lines hold 110
           ms. Delays are converted from milliseconds to samples, and each modulator starts at its
           rate times the mode's rate scale. */
        void prepare (float fs)
        {
            sampleRate = fs;
            samplesPerMs = fs / 1000.0f;
            for (auto& f : dampFilter)
                f.reset (fs, OnePole::softLowPass);
            for (auto& f : cleanFilter)
                f.reset (fs, OnePole::highPass);
            const auto longLength = static_cast<int> (samplesPerMs * 1000.0f);
            const auto diffusionLength = static_cast<int> (samplesPerMs * 110.0f);

            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (size_t j = 0; j < 4; ++j)
                {
                    tapBuffers[ch][j] = VH::CircularBuffer<float> (longLength);
                    tapDelays[ch][j] = settings->tapTimes[ch][j] * samplesPerMs;
                    tapOutputs[ch][j] = 0.0f;
                }
                for (size_t i = 0; i < 8; ++i)
                {
                    diffusionBuffers[ch][i] = VH::CircularBuffer<float> (diffusionLength);
                    diffusionModulators[ch][i].start (settings->diffusionRates[ch][i] * settings->diffusionRateScale,
                                                      fs);
                }
                for (size_t i = 0; i < 7; ++i)
                {
                    lateBuffers[ch][i] = VH::CircularBuffer<float> (longLength);
                    lateGains[ch][i] = 0.0f;
                    lateDelays[ch][i] = settings->late.delayTimes[ch][i] * samplesPerMs;
                    lateModulators[ch][i].start (settings->late.modulationRates[ch][i] * settings->lateRateScale, fs);
                }
                for (size_t i = 0; i < 6; ++i)
                {
                    preLateBuffers[ch][i] = VH::CircularBuffer<float> (longLength);
                    preLateDelays[ch][i] = settings->preLateTimes[ch][i] * samplesPerMs;
                }
            }

            /* Dream triples both the time scale and the decay time. */
            activeTimeScale = settings->sizeTimeScale * (dream ? 3.0f : 1.0f);
            activeDecayTime = settings->decayTime * (dream ? 3.0f : 1.0f);
            calculateMultipliers();
            /* Marks the buffers as sized, so flush may touch them. */
            prepared = true;
        }

        /* Returns early when nothing changes, so calling it every block only does work when dream
           flips. */
        void setDream (bool d)
        {
            if (d == dream)
                return;
            dream = d;
            activeTimeScale = settings->sizeTimeScale * (d ? 3.0f : 1.0f);
            activeDecayTime = settings->decayTime * (d ? 3.0f : 1.0f);
            calculateMultipliers();
        }

        /* Mode 2 selects room, mode 1 stadium and anything else hall. Because the engine starts at
           mode 0 with hall loaded, setMode(0) does nothing at first. Delays and modulator rates
           are retuned, but the buffers keep their length and contents. */
        void setMode (int m)
        {
            if (m == currentMode)
                return;
            currentMode = m;
            settings = m == 2 ? &ReverbModes::room : (m == 1 ? &ReverbModes::stadium : &ReverbModes::hall);
            activeTimeScale = settings->sizeTimeScale * (dream ? 3.0f : 1.0f);
            activeDecayTime = settings->decayTime * (dream ? 3.0f : 1.0f);
            calculateMultipliers();
            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (size_t j = 0; j < 4; ++j)
                    tapDelays[ch][j] = settings->tapTimes[ch][j] * samplesPerMs;
                for (size_t i = 0; i < 7; ++i)
                    lateDelays[ch][i] = settings->late.delayTimes[ch][i] * samplesPerMs;
            }
            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (size_t i = 0; i < 8; ++i)
                    diffusionModulators[ch][i].retune (settings->diffusionRates[ch][i], sampleRate);
                for (size_t i = 0; i < 7; ++i)
                    lateModulators[ch][i].retune (settings->late.modulationRates[ch][i], sampleRate);
            }
        }

        /* Each late gain is the per-pass level that decays 60 dB over activeDecayTime. For
           example, delay 50 with scale 2 and decay 1000 gives −6 dB, about 0.501, and the level is
           floored at −96 dB. Each late normaliser adds the mean shortfall of that channel's output
           gains from 1. */
        void calculateMultipliers()
        {
            lateNormalisers = { 1.0f, 1.0f };
            earlyNormalisers = { 1.0f, 1.0f };
            for (size_t ch = 0; ch < 2; ++ch)
            {
                for (size_t i = 0; i < 7; ++i)
                {
                    const auto dB = settings->late.delayTimes[ch][i] * activeTimeScale * -60.0f / activeDecayTime;
                    lateGains[ch][i] = std::pow (10.0f, std::max (-96.0f, dB) / 20.0f);
                    lateNormalisers[ch] += (1.0f - settings->late.outputGains[ch][i]) / 7.0f;
                }
                for (size_t j = 0; j < 4; ++j)
                {
                    earlyNormalisers[0] += 0.25f - settings->tapGains[0][j];
                    earlyNormalisers[1] += 0.25f - settings->tapGains[1][j];
                }
            }
            diffusionCoefficient = settings->diffusionCoefficient;
            lateCoefficient = settings->late.coefficient;
            preLateCoefficient = settings->preLateCoefficient;
        }

        /* Damp is inverted: 0 gives 20 kHz and 1 gives 500 Hz. Clean 0 gives 20 Hz and 1 gives 700
           Hz. Both cutoffs stay within [20 Hz, fs/2.01]. */
        void updateCutoffs (float damp, float clean)
        {
            const auto limitHere = [this] (float f) { return f < 20.0f ? 20.0f : std::min (f, sampleRate / 2.01f); };
            for (auto& f : dampFilter)
                f.setCutoff (limitHere (dampRange.convertFrom0to1 (1.0f - damp)));
            for (auto& f : cleanFilter)
                f.setCutoff (limitHere (cleanRange.convertFrom0to1 (clean)));
        }

        /* Size 0 gives sizeScale 1, lateGainDivisor equal to smallSizeDivisor, and the minimum
           diffusion time. Size 1 gives activeTimeScale, 1 and the maximum time, with each value
           interpolated linearly in between. */
        void setSize (float size)
        {
            sizeScale = size * (activeTimeScale - 1.0f) + 1.0f;
            lateGainDivisor = (1.0f - size) * (settings->smallSizeDivisor - 1.0f) + 1.0f;
            diffusionSpan =
                (settings->diffusionMinTime + (settings->diffusionMaxTime - settings->diffusionMinTime) * size)
                * samplesPerMs;
        }

        /* Runs in this order: taps are written then read, the pre-late tap feeds the loop, the
           loop is filtered, early reflections are diffused, and the seven late stages run in
           series. */
        void process (float inL, float inR, float& outL, float& outR)
        {
            for (size_t j = 0; j < 4; ++j)
            {
                tapBuffers[0][j].write (inL);
                tapBuffers[1][j].write (inR);
                /* Writes come before reads, and only tap 0 is not stretched by sizeScale. */
                for (size_t ch = 0; ch < 2; ++ch)
                    tapOutputs[ch][j] = tapBuffers[ch][j].read (tapDelays[ch][j] * (j == 0 ? 1.0f : sizeScale));
            }

            float er[2];
            for (size_t ch = 0; ch < 2; ++ch)
                er[ch] = ((((0.0f + tapOutputs[ch][0] * settings->tapGains[ch][0])
                            + tapOutputs[ch][1] * settings->tapGains[ch][1])
                           + tapOutputs[ch][2] * settings->tapGains[ch][2])
                          + tapOutputs[ch][3] * settings->tapGains[ch][3])
                         * earlyNormalisers[ch];

            /* The chosen tap passes through the six pre-late stages in place. tapOutputs then
               holds the processed value, which is added to the loop's carried state. */
            const auto k = static_cast<size_t> (settings->preLateTap);
            processPreLateChain (tapOutputs[0][k], tapOutputs[1][k], 0);
            lateState[0] += tapOutputs[0][k];
            lateState[1] += tapOutputs[1][k];

            lateState[0] = dampFilter[0].process (lateState[0]);
            lateState[1] = dampFilter[1].process (lateState[1]);
            lateState[0] = cleanFilter[0].process (lateState[0]);
            lateState[1] = cleanFilter[1].process (lateState[1]);

            /* er is diffused in place through eight stages, and the diffused value is what reaches
               the output. */
            processDiffusion (er[0], er[1], 0);

            /* Subtracting the sum swaps and negates the channels: L 0.3 and R 0.1 give sum 0.4, so
               L becomes −0.1 and R becomes −0.3. */
            const auto sum = (0.0f + lateState[0]) + lateState[1];
            lateState[0] = lateState[0] - sum;
            lateState[1] = lateState[1] - sum;

            auto lateL = 0.0f, lateR = 0.0f;
            /* Each stage's output feeds the next and is tapped with its output gain. lateState
               after the last stage is carried into the next sample. */
            for (int row = 0; row < 7; ++row)
            {
                processLateStage (lateState[0], lateState[1], row);
                lateL = lateL + lateState[0] * settings->late.outputGains[0][static_cast<size_t> (row)];
                lateR = lateR + lateState[1] * settings->late.outputGains[1][static_cast<size_t> (row)];
            }
            lateL *= lateNormalisers[0];
            lateR *= lateNormalisers[1];

            /* Dream leaves out the early reflections. */
            outL = dream ? lateL : lateL + er[0];
            outR = dream ? lateR : lateR + er[1];
        }

        /* Besides flushing, zeroes the carried loop state and the damp and clean filters. */
        void clearSignal()
        {
            flush();
            lateState = {};
            for (auto& f : dampFilter)
                f.state = 0.0f;
            for (auto& f : cleanFilter)
                f.state = 0.0f;
        }

        void flush()
        {
            /* Before prepare the buffers are unsized, so nothing is zeroed. */
            if (! prepared)
                return;
            for (size_t i = 0; i < 7; ++i)
                for (auto& line : lateBuffers)
                    line[i].zero();
            for (auto& channel : tapBuffers)
                for (auto& b : channel)
                    b.zero();
            for (auto& channel : diffusionBuffers)
                for (auto& b : channel)
                    b.zero();
            for (auto& channel : preLateBuffers)
                for (auto& b : channel)
                    b.zero();
        }

    private:
        /** The cross-coupled stage: reads before writes, each channel's feed stored in the other's memory. */
        static void stage (VH::CircularBuffer<float>& A,
                           VH::CircularBuffer<float>& B,
                           float& l,
                           float& r,
                           float dA,
                           float dB,
                           float hA,
                           float hB,
                           float g)
        {
            /* Both sides use an allpass form: v = in + g × delayed and out = delayed − g × v. Each
               line then receives the other side's v. */
            const auto a = hA * A.read (dA);
            const auto b = hB * B.read (dB);
            const auto vL = l + g * a;
            const auto vR = r + g * b;
            l = VH::flushDenormal (a - g * vL);
            r = VH::flushDenormal (b - g * vR);
            A.write (vR);
            B.write (vL);
        }

        void processPreLateChain (float& l, float& r, int s)
        {
            const auto i = static_cast<size_t> (s);
            stage (preLateBuffers[0][i], preLateBuffers[1][i], l, r, preLateDelays[0][i], preLateDelays[1][i], 1.0f,
                   1.0f, preLateCoefficient);
            /* Recurses through stages 0 to 5, covering all six pre-late lines. */
            if (s != 5)
                processPreLateChain (l, r, s + 1);
        }

        void processDiffusion (float& l, float& r, int s)
        {
            const auto i = static_cast<size_t> (s);
            const auto mL = diffusionModulators[0][i].next();
            const auto mR = diffusionModulators[1][i].next();
            stage (diffusionBuffers[0][i], diffusionBuffers[1][i], l, r,
                   settings->diffusionTimes[0][i] * diffusionSpan * (1.0f + settings->diffusionDepth * mL),
                   settings->diffusionTimes[1][i] * diffusionSpan * (1.0f + settings->diffusionDepth * mR), 1.0f, 1.0f,
                   diffusionCoefficient);
            /* Recurses through stages 0 to 7, the eight diffusion lines, each with its own
               modulated delay. */
            if (s != 7)
                processDiffusion (l, r, s + 1);
        }

        void processLateStage (float& l, float& r, int row)
        {
            const auto i = static_cast<size_t> (row);
            const auto mL = lateModulators[0][i].next();
            const auto mR = lateModulators[1][i].next();
            /* The modulator swings the delay by lateDepth around its size-scaled length. */
            const auto tL = (mL * settings->lateDepth + 1.0f) * (lateDelays[0][i] * sizeScale);
            const auto tR = (mR * settings->lateDepth + 1.0f) * (lateDelays[1][i] * sizeScale);
            /* Gains are divided by lateGainDivisor, so when smallSizeDivisor exceeds 1, smaller
               sizes lose more per pass. */
            stage (lateBuffers[0][i], lateBuffers[1][i], l, r, tL, tR, lateGains[0][i] / lateGainDivisor,
                   lateGains[1][i] / lateGainDivisor, lateCoefficient);
        }

        bool prepared = false;
        float sampleRate = 44100.0f, samplesPerMs = 44.1f;
        int currentMode = 0;
        /* Starts at hall, which matches currentMode 0. */
        const ReverbSettings* settings = &ReverbModes::hall;
        bool dream = false;
        float activeTimeScale = 1.0f, activeDecayTime = 1.0f, sizeScale = 1.0f, lateGainDivisor = 1.0f;
        float diffusionCoefficient = 0.0f, diffusionSpan = 0.0f, preLateCoefficient = 0.0f, lateCoefficient = 0.0f;
        VH::CircularBuffer<float> tapBuffers[2][4], diffusionBuffers[2][8], lateBuffers[2][7], preLateBuffers[2][6];
        VH::Modulator diffusionModulators[2][8], lateModulators[2][7];
        StereoTable<4> tapDelays {}, tapOutputs {};
        StereoTable<7> lateGains {}, lateDelays {};
        StereoTable<6> preLateDelays {};
        std::array<float, 2> earlyNormalisers { 1.0f, 1.0f }, lateNormalisers { 1.0f, 1.0f }, lateState {};
        OnePole dampFilter[2], cleanFilter[2];
        juce::NormalisableRange<float> dampRange = VH::LogNormRange (500.0f, 20000.0f);
        juce::NormalisableRange<float> cleanRange = VH::LogNormRange (20.0f, 700.0f);
    };

    /* Clamps a cutoff to [20 Hz, fs/2.01]; at 32000 Hz the top is about 15920 Hz. */
    float limit (float f) const { return f < 20.0f ? 20.0f : std::min (f, sampleRate / 2.01f); }

    /* Applies −3 dB per unit of |amount|. An amount of 0 gives 1 on either branch, and a negative
       amount is boosted instead. */
    static float farSide (float amount)
    {
        auto gain = std::pow (10.0f, std::max (-96.0f, -3.0f * std::abs (amount)) / 20.0f);
        return amount <= 0.0f ? 1.0f / gain : gain;
    }

    float sampleRate = 44100.0f;
    float reverbAmount = 0.0f;
    float sideDelayMax = 0.0f;
    float toneFloor = 0.0f;
    VH::LinearSmoother outputSmoother, mixSmoother, xSmoother, ySmoother, reverbSmoother, sizeSmoother, dampSmoother,
        cleanSmoother;
    juce::NormalisableRange<float> toneRange = VH::LogNormRange (20.0f, 20000.0f);
    VH::LevelFollower levelFollower;
    VH::CircularBuffer<float> sideDelayBuffers[2];
    Shelf shelves[2];
    Peak dips[2];
    OnePole toneFilters[2];
    Engine engine;
};
