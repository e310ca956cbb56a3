#pragma once

#include <VH_DSP/VH_DSP.h>

/** A left and a right table of N values. */
template <size_t N>
using StereoTable = std::array<std::array<float, N>, 2>;

/** One tuning of the reverb network; the three modes differ only in these numbers. */
struct ReverbSettings
{
    struct LateReverberation
    {
        float coefficient;
        StereoTable<7> delayTimes;
        StereoTable<7> outputGains;
        StereoTable<7> modulationRates;
    };

    float decayTime;
    float sizeTimeScale;
    float smallSizeDivisor;
    StereoTable<4> tapGains;
    StereoTable<4> tapTimes;
    int preLateTap;
    float diffusionCoefficient;
    float diffusionMinTime;
    float diffusionMaxTime;
    StereoTable<8> diffusionTimes;
    StereoTable<8> diffusionRates;
    float diffusionDepth;
    float diffusionRateScale;
    LateReverberation late;
    float lateDepth;
    float lateRateScale;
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
