/*
 * Holds the three fixed tables of reverb settings (hall, stadium and room) and maps a mode index
 * to one of them. Tap, late and pre-late times are milliseconds that Reverb turns into samples by
 * multiplying by samples per millisecond. Diffusion times are instead fractions of a span that
 * runs from diffusionMinTime to diffusionMaxTime as "size" grows. Reverb keeps a pointer to
 * whichever table forIndex returns, so each table must outlive every Reverb. In every two-row
 * array, the first row is the left channel and the second is the right.
 */
#include "ReverbModes.h"

// Each late stage's per-pass loss follows from its delay, the size time scale and the decay time.
// For left stage five: 46.8 × 2.5 × −60 / 5500 ≈ −1.28 dB, a gain of about 0.86 per pass.
// preLateTap 1 sends the second tap into the pre-late chain.
const ReverbSettings ReverbModes::hall {
    .decayTime = 5500.0f,
    .sizeTimeScale = 2.5f,
    .smallSizeDivisor = 1.13f,
    .tapGains = { {
        { 0.14f, 0.01f, 0.09f, 0.02f },
        { 0.14f, 0.01f, 0.09f, 0.02f },
    } },
    .tapTimes = { {
        { 6.5f, 29.0f, 35.0f, 58.0f },
        { 9.1f, 18.0f, 42.0f, 45.0f },
    } },
    .preLateTap = 1,
    .diffusionCoefficient = 0.1f,
    .diffusionMinTime = 5.0f,
    .diffusionMaxTime = 30.0f,
    .diffusionTimes = { {
        { 0.121275f, 0.182565f, 0.163462f, 0.135004f, 0.106423f, 0.0950806f, 0.0578646f, 0.138325f },
        { 0.186472f, 0.205454f, 0.202903f, 0.116017f, 0.0944125f, 0.0631578f, 0.0746974f, 0.0568863f },
    } },
    .diffusionRates = { {
        { 0.0890208f, 0.0940001f, 0.135055f, 0.0822558f, 0.14314f, 0.108816f, 0.0829539f, 0.264759f },
        { 0.166647f, 0.189691f, 0.105658f, 0.0862564f, 0.104243f, 0.18453f, 0.0782717f, 0.0847027f },
    } },
    .diffusionDepth = 0.01f,
    .diffusionRateScale = 5.0f,
    .late =
        {
            .coefficient = 0.55f,
            .delayTimes = { {
                { 6.2f, 12.4f, 16.1f, 20.4f, 32.3f, 46.8f, 31.4f },
                { 7.2f, 10.5f, 17.3f, 19.3f, 34.4f, 48.3f, 33.3f },
            } },
            .outputGains = { {
                { 0.02f, 0.35f, 0.24f, 0.35f, 0.46f, 0.59f, 0.24f },
                { 0.02f, 0.35f, 0.24f, 0.35f, 0.46f, 0.59f, 0.24f },
            } },
            .modulationRates = { {
                { 0.0708474f, 0.0824535f, 0.0770012f, 0.140089f, 0.130973f, 0.110618f, 0.198438f },
                { 0.0863031f, 0.106057f, 0.0826927f, 0.176248f, 0.191374f, 0.0608042f, 0.0439086f },
            } },
        },
    .lateDepth = 0.0045f,
    .lateRateScale = 4.0f,
    .preLateCoefficient = 0.6f,
    .preLateTimes = { {
        { 0.0f, 2.4f, 6.5f, 9.4f, 11.2f, 15.8f },
        { 0.0f, 3.2f, 7.0f, 8.5f, 12.2f, 14.1f },
    } },
};

// The longest tap here is 71 ms, which fixes the reported tail. That gives 8000 × 80 / 60 ≈ 10667
// ms of decay plus 71 × 3.5 = 248.5 ms of predelay, about 10.9 s, or about 32.7 s while dreaming.
// Pre-late times are never stretched by "size". This table's 61.8 ms is the longest pre-late time
// of the three tables, so it sets the length of the pre-late memories.
const ReverbSettings ReverbModes::stadium {
    .decayTime = 8000.0f,
    .sizeTimeScale = 3.5f,
    .smallSizeDivisor = 1.11f,
    .tapGains = { {
        { 0.05f, 0.09f, 0.17f, 0.01f },
        { 0.05f, 0.09f, 0.17f, 0.01f },
    } },
    .tapTimes = { {
        { 13.0f, 24.0f, 53.0f, 65.0f },
        { 18.0f, 29.0f, 49.0f, 71.0f },
    } },
    .preLateTap = 3,
    .diffusionCoefficient = 0.5f,
    .diffusionMinTime = 30.0f,
    .diffusionMaxTime = 110.0f,
    .diffusionTimes = { {
        { 0.0827934f, 0.100861f, 0.095674f, 0.155583f, 0.131057f, 0.0384154f, 0.152746f, 0.242869f },
        { 0.135866f, 0.0730717f, 0.138324f, 0.168717f, 0.0851952f, 0.158762f, 0.0391947f, 0.20087f },
    } },
    .diffusionRates = { {
        { 0.12083f, 0.0787319f, 0.188273f, 0.198008f, 0.20792f, 0.101033f, 0.0459983f, 0.0592065f },
        { 0.0608099f, 0.142938f, 0.08894f, 0.0508725f, 0.0571928f, 0.165462f, 0.166883f, 0.266901f },
    } },
    .diffusionDepth = 0.03f,
    .diffusionRateScale = 2.0f,
    .late =
        {
            .coefficient = 0.35f,
            .delayTimes = { {
                { 11.0f, 19.0f, 37.0f, 43.0f, 7.0f, 71.0f, 13.0f },
                { 13.0f, 23.0f, 31.0f, 47.0f, 5.0f, 67.0f, 11.0f },
            } },
            .outputGains = { {
                { 0.05f, 0.51f, 0.34f, 0.29f, 0.53f, 0.68f, 0.43f },
                { 0.05f, 0.51f, 0.34f, 0.29f, 0.53f, 0.68f, 0.43f },
            } },
            .modulationRates = { {
                { 0.102154f, 0.150757f, 0.101008f, 0.105345f, 0.16871f, 0.0730962f, 0.185912f },
                { 0.20597f, 0.154762f, 0.038899f, 0.0953209f, 0.0600824f, 0.117564f, 0.122622f },
            } },
        },
    .lateDepth = 0.008f,
    .lateRateScale = 2.0f,
    .preLateCoefficient = 0.6f,
    .preLateTimes = { {
        { 0.0f, 7.4f, 6.5f, 38.4f, 11.2f, 61.8f },
        { 12.0f, 13.2f, 25.0f, 8.5f, 42.2f, 14.1f },
    } },
};

// Each channel's early normaliser adds 4 × 0.25 minus the sum of its tap gains, once for each
// channel. Here that is 1 + 2 × (1 − 0.31) = 2.38. The late normaliser adds (1 − gain) / 7 for
// each stage: about 1.566 on the left and 1.516 on the right, because the output gains differ
// between channels.
const ReverbSettings ReverbModes::room {
    .decayTime = 1000.0f,
    .sizeTimeScale = 1.6f,
    .smallSizeDivisor = 1.3f,
    .tapGains = { {
        { 0.16f, 0.04f, 0.09f, 0.02f },
        { 0.16f, 0.04f, 0.09f, 0.02f },
    } },
    .tapTimes = { {
        { 1.2f, 6.9f, 12.9f, 14.7f },
        { 1.2f, 8.1f, 10.8f, 16.5f },
    } },
    .preLateTap = 3,
    .diffusionCoefficient = 0.15f,
    .diffusionMinTime = 4.0f,
    .diffusionMaxTime = 20.0f,
    .diffusionTimes = { {
        { 0.0953845f, 0.163884f, 0.0799254f, 0.0527067f, 0.143969f, 0.13329f, 0.0669383f, 0.263901f },
        { 0.183142f, 0.14359f, 0.186698f, 0.180832f, 0.0615934f, 0.13955f, 0.0698829f, 0.0347109f },
    } },
    .diffusionRates = { {
        { 0.211961f, 0.121837f, 0.0886131f, 0.122761f, 0.0877211f, 0.117989f, 0.105095f, 0.144023f },
        { 0.038331f, 0.190027f, 0.10917f, 0.164732f, 0.0940212f, 0.0382573f, 0.197166f, 0.168295f },
    } },
    .diffusionDepth = 0.005f,
    .diffusionRateScale = 6.0f,
    .late =
        {
            .coefficient = 0.4f,
            .delayTimes = { {
                { 5.0f, 13.0f, 17.0f, 23.0f, 31.0f, 19.0f, 11.0f },
                { 5.0f, 13.0f, 17.0f, 23.0f, 31.0f, 19.0f, 11.0f },
            } },
            .outputGains = { {
                { 0.03f, 0.34f, 0.09f, 0.43f, 0.32f, 0.84f, 0.99f },
                { 0.24f, 0.13f, 0.29f, 0.37f, 0.58f, 0.79f, 0.99f },
            } },
            .modulationRates = { {
                { 0.110244f, 0.0725767f, 0.166546f, 0.19477f, 0.136639f, 0.124043f, 0.169033f },
                { 0.0625341f, 0.110923f, 0.118665f, 0.174364f, 0.208032f, 0.209862f, 0.0381621f },
            } },
        },
    .lateDepth = 0.0035f,
    .lateRateScale = 2.0f,
    .preLateCoefficient = 0.6f,
    .preLateTimes = { {
        { 0.0f, 2.4f, 6.5f, 9.4f, 11.2f, 15.8f },
        { 0.0f, 3.2f, 7.0f, 8.5f, 12.2f, 14.1f },
    } },
};

// Any index other than 1 or 2, including negative or out-of-range values, falls through to hall.
const ReverbSettings& ReverbModes::forIndex (int modeIndex) noexcept
{
    // Index 2 selects room.
    if (modeIndex == 2)
        return room;

    // Index 1 selects stadium.
    if (modeIndex == 1)
        return stadium;

    // Index 0 and every unmatched value both select hall.
    return hall;
}
