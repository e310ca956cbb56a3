#pragma once

#include <VH_DSP/VH_DSP.h>

/** A left and a right table of N values. */
template <size_t N>
using StereoTable = std::array<std::array<float, N>, 2>;

/** One tuning of the reverb network; the three modes differ only in these numbers. Times are in milliseconds;
    each table holds the left channel's row, then the right one's. */
struct ReverbSettings
{
    struct LateReverberation
    {
        float coefficient;
        StereoTable<7> delayTimes;
        StereoTable<7> outputGains;
        StereoTable<7> modulationRates; // Hz, before lateRateScale
    };

    float decayTime;        // of a 60 dB fall
    float sizeTimeScale;    // how far "size" 1 stretches the taps and the late lines
    float smallSizeDivisor; // of the late gains at "size" 0
    StereoTable<4> tapGains;
    StereoTable<4> tapTimes;
    int preLateTap; // the tap that feeds the late loop
    float diffusionCoefficient;
    float diffusionMinTime;        // the diffusion span at "size" 0
    float diffusionMaxTime;        // and at "size" 1
    StereoTable<8> diffusionTimes; // shares of the span
    StereoTable<8> diffusionRates; // Hz, before diffusionRateScale
    float diffusionDepth;
    float diffusionRateScale; // applied when prepared in the mode, not on a switch to it
    LateReverberation late;
    float lateDepth;
    float lateRateScale; // applied when prepared in the mode, not on a switch to it
    float preLateCoefficient;
    StereoTable<6> preLateTimes;
};

/** The three tunings, in the order of the "reverbMode" choices. */
struct ReverbModes
{
    static const ReverbSettings hall;
    static const ReverbSettings stadium;
    static const ReverbSettings room;

    /** 2 is Room, 1 Stadium, anything else Hall. */
    static const ReverbSettings& forIndex (int modeIndex) noexcept;
};
