#pragma once

#include <JuceHeader.h>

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

    /** The longest diffusion span of any mode, which the diffusion memories must hold. */
    static float longestDiffusionTime() noexcept;
};

/** The reverb network: early taps and their diffusion, a pre-late allpass chain, and a late feedback loop of
    seven modulated, decay-weighted allpass stages. Runs one stereo sample at a time. */
class Reverb
{
public:
    /** Builds every memory for the sample rate from the mode in force and zeroes it. The late loop's state
        survives, as the loop runs on through a re-preparation. */
    void prepare (float newSampleRate);

    /** Triples time scale and decay while on; touches no memory. */
    void setDream (bool shouldDream);

    /** Retunes to another mode during playback without touching the memories (see the notes in Reverb.cpp). */
    void setMode (int modeIndex);

    /** Once per block: the loop's low-pass from "damp" and high-pass from "clean" (both 0 to 1). */
    void updateCutoffs (float damp, float clean);

    /** Every sample, before process: delay scale, late gain divisor and diffusion span from "size" (0 to 1). */
    void setSize (float size) noexcept;

    /** One stereo sample in, the reverberant signal out (late only while dreaming). */
    void process (float inLeft, float inRight, float& outLeft, float& outRight) noexcept;

    /** Silences the delay memories; positions, modulators, filters and the loop state carry on. */
    void flush() noexcept;

    /** How long the tail of a mode rings on after the input stops, in seconds. */
    static double tailLengthSeconds (int modeIndex, bool dream) noexcept;

    bool isPrepared() const noexcept { return prepared; }
    int getCurrentMode() const noexcept { return currentMode; }
    bool isDreaming() const noexcept { return dream; }
    const ReverbSettings& getSettings() const noexcept { return *settings; }

    float getSizeScale() const noexcept { return sizeScale; }
    float getLateGainDivisor() const noexcept { return lateGainDivisor; }
    float getDiffusionSpan() const noexcept { return diffusionSpan; }
    float getTapDelay (int channel, int tap) const noexcept;
    float getLateDelay (int channel, int stage) const noexcept;
    float getPreLateDelay (int channel, int stage) const noexcept;
    float getLateGain (int channel, int stage) const noexcept;
    float getLateNormaliser (int channel) const noexcept;
    float getEarlyNormaliser (int channel) const noexcept;
    float getDiffusionRate (int channel, int stage) const noexcept;
    float getLateRate (int channel, int stage) const noexcept;
    float getDampGain() const noexcept { return dampFilter.getGain(); }
    float getCleanGain() const noexcept { return cleanFilter.getGain(); }
    int getTapBufferSize() const noexcept { return tapBuffers[0].getSize(); }
    int getDiffusionBufferSize() const noexcept { return diffusionStages[0].getBufferA().getSize(); }
    int getLateBufferSize() const noexcept { return lateStages[0].getBufferA().getSize(); }
    int getPreLateBufferSize() const noexcept { return preLateStages[0].getBufferA().getSize(); }

private:
    static constexpr int numTaps = 4;
    static constexpr int numDiffusionStages = 8;
    static constexpr int numLateStages = 7;
    static constexpr int numPreLateStages = 6;

    void applyTimeScales();
    void calculateMultipliers();
    void processPreLrAPF (float& left, float& right, int stage) noexcept;
    void processErAPF (float& left, float& right, int stage) noexcept;
    void processAbsorbentAPF (float& left, float& right, int row) noexcept;

    bool prepared = false;
    float sampleRate = 44100.0f;
    float samplesPerMs = 44.1f;
    int currentMode = 0;
    const ReverbSettings* settings = &ReverbModes::hall;

    bool dream = false;
    float activeTimeScale = 1.0f;
    float activeDecayTime = 1.0f;
    float sizeScale = 1.0f;
    float lateGainDivisor = 1.0f;

    // Early reflections: the four taps of a channel all delay the same input, so they share one memory.
    std::array<VH::CircularBuffer<float>, 2> tapBuffers;
    StereoTable<numTaps> tapDelays {};
    StereoTable<numTaps> tapOutputs {};
    std::array<float, 2> earlyNormalisers { 1.0f, 1.0f };

    // Diffusion of the early sum.
    float diffusionCoefficient = 0.0f;
    float diffusionSpan = 0.0f;
    std::array<VH::CrossAllpass, numDiffusionStages> diffusionStages;
    std::array<std::array<VH::Modulator, numDiffusionStages>, 2> diffusionModulators;

    // The chain between the chosen tap and the late loop.
    float preLateCoefficient = 0.0f;
    std::array<VH::CrossAllpass, numPreLateStages> preLateStages;
    StereoTable<numPreLateStages> preLateDelays {};

    // The late loop.
    VH::BasicFilters dampFilter;
    VH::BasicFilters cleanFilter;
    juce::NormalisableRange<float> dampRange = VH::LogNormRange (500.0f, 20000.0f);
    juce::NormalisableRange<float> cleanRange = VH::LogNormRange (20.0f, 700.0f);
    float lateCoefficient = 0.0f;
    std::array<VH::CrossAllpass, numLateStages> lateStages;
    StereoTable<numLateStages> lateGains {};
    StereoTable<numLateStages> lateDelays {};
    std::array<std::array<VH::Modulator, numLateStages>, 2> lateModulators;
    std::array<float, 2> lateState {};
    std::array<float, 2> lateNormalisers { 1.0f, 1.0f };
};
