#pragma once

#include "ReverbModes.h"

/** The reverb network: early taps and their diffusion, a pre-late allpass chain, and a late feedback loop of
    seven modulated, decay-weighted allpass stages.

    Work that does not depend on the audio (modulators, read positions, gains) is planned for a run of samples
    first, several lanes at a time; the audio then flows sample by sample through the planned reads. */
class Reverb
{
public:
    /** The most samples one call of process handles. */
    static constexpr int maxRunLength = 32;

    /** What "size" (0 to 1) sets, under the mode and "dream" in force. */
    struct SizeScaling
    {
        float sizeScale;
        float lateGainDivisor;
        float diffusionSpan;
    };

    /** Builds every memory for the sample rate, long enough for the longest delay any mode can ask of it, and
        the rest from the mode in force. The late loop's state survives, as the loop runs on through a
        re-preparation. */
    void prepare (float newSampleRate);

    /** Triples time scale and decay while on; touches no memory. */
    void setDream (bool shouldDream);

    /** Retunes to another mode during playback without touching the memories (see Reverb.cpp). */
    void setMode (int modeIndex);

    /** Once per block: the loop's low-pass from "damp" and high-pass from "clean" (both 0 to 1). */
    void updateCutoffs (float damp, float clean);

    SizeScaling scalingFor (float size) const noexcept;

    /** Runs up to maxRunLength stereo frames (left and right interleaved); sizes holds each frame's smoothed
        "size". The output is the late signal plus the early reflections, or the late signal alone while
        dreaming. */
    void process (const float* input, const float* sizes, float* output, int numFrames) noexcept;

    /** Silences the delay memories at once, whatever their length; positions, modulators, filters and the loop
        state carry on. */
    void flush() noexcept;

    /** Silences everything that holds signal: the memories, the loop state and the loop's filters. */
    void clear() noexcept;

    /** Looks at what the last run stored in the memories (call after process) and tells whether nothing a read can
        reach, nor the loop state or the loop's filters, is as loud as limit, whatever mode, "dream" and "size"
        follow. Reads reach the furthest at full size, which "size" (smoothed, now at `size`) cannot reach in fewer
        than `framesToFullSize` frames. */
    bool watchRun (int numFrames, float limit, float size, float framesToFullSize) noexcept;

    /** Forgets what was watched, as when a run goes unwatched. */
    void stopWatching() noexcept;

    /** Moves on by numFrames without processing them: the modulators step as if the frames had run. Only for an
        engine that holds no signal, as after clear. */
    void idle (int numFrames) noexcept;

    /** How long the tail of a mode rings on after the input stops, in seconds. */
    static double tailLengthSeconds (int modeIndex, bool dream) noexcept;

    bool isPrepared() const noexcept { return prepared; }

private:
    static constexpr size_t numTaps = 4;
    static constexpr size_t numDiffusionStages = 8;
    static constexpr size_t numLateStages = 7;
    static constexpr size_t numPreLateStages = 6;
    static constexpr size_t lateRowPairs = 8; // the seven stages, rounded up to whole vectors

    // Reads come in left/right pairs: pair p is a stage (or, for the taps, a tap), and its read for channel c is
    // lane 2p + c. A stage's lanes are also its two lines: the left memory, then the right one.
    template <size_t Pairs>
    using Lanes = std::array<float, 2 * Pairs>;
    template <size_t Pairs>
    using LineStarts = std::array<int, 2 * Pairs>;

    static size_t lane (size_t channel, size_t pair) noexcept { return 2 * pair + channel; }

    void loadModeTimes();
    void applyTimeScales();
    void calculateMultipliers();
    /** The longest delay each memory can be asked for, in samples. */
    struct LongestReads
    {
        float taps;
        float diffusion;
        float late;
        float preLate;
    };

    /** In any mode, dreaming, at a size. */
    static LongestReads longestReads (float samplesPerMs, float size) noexcept;
    static SizeScaling scaling (const ReverbSettings& mode, float timeScale, float samplesPerMs, float size) noexcept;

    template <VH::Reach reach>
    void planReads (const float* sizes, int numFrames) noexcept;
    /** False when the output came out not a number somewhere. */
    template <VH::DenormalFlush flush>
    bool processFrames (const float* input, float* output, int numFrames) noexcept;
    /** Silences every memory and state and the run's output. */
    void recoverFromFault (float* output, int numFrames) noexcept;
    template <VH::DenormalFlush flush>
    VH::Float4 processFrame (VH::Float4 input, size_t row) noexcept;
    /** The six stages between the chosen tap and the late loop. */
    template <VH::DenormalFlush flush>
    void processPreLateChain (VH::Float4& frame, size_t row) noexcept;
    /** The eight modulated stages that diffuse the early sum. */
    template <VH::DenormalFlush flush>
    void processDiffusion (VH::Float4& frame, size_t row) noexcept;
    /** One of the seven late stages; the caller advances the late lines once all have run. */
    template <VH::DenormalFlush flush>
    void processLateStage (VH::Float4& frame, size_t row, size_t stage) noexcept;

    bool prepared = false;
    LongestReads fullSizeReads {};
    float sampleRate = 44100.0f;
    float samplesPerMs = 44.1f;
    int currentMode = 0;
    const ReverbSettings* settings = &ReverbModes::hall;

    bool dream = false;
    float activeTimeScale = 1.0f;
    float activeDecayTime = 1.0f;

    // Early reflections. The four taps of a channel all delay the same input, so they share one line.
    VH::DelayLineSet tapLines;
    Lanes<numTaps> tapDelays {};
    Lanes<numTaps> tapGains {};
    LineStarts<numTaps> tapLineStarts {};
    std::array<float, 2> earlyNormalisers { 1.0f, 1.0f };

    // Diffusion of the early sum.
    float diffusionCoefficient = 0.0f;
    VH::DelayLineSet diffusionLines;
    Lanes<numDiffusionStages> diffusionTimes {};
    LineStarts<numDiffusionStages> diffusionLineStarts {};
    VH::ModulatorBank<2 * numDiffusionStages> diffusionModulators;

    // The chain between the chosen tap and the late loop.
    float preLateCoefficient = 0.0f;
    VH::DelayLineSet preLateLines;
    Lanes<numPreLateStages> preLateDelays {};
    LineStarts<numPreLateStages> preLateLineStarts {};

    // The late loop.
    VH::BasicFilters dampFilter;
    VH::BasicFilters cleanFilter;
    juce::NormalisableRange<float> dampRange = VH::LogNormRange (500.0f, 20000.0f);
    juce::NormalisableRange<float> cleanRange = VH::LogNormRange (20.0f, 700.0f);
    float cutoffsDamp = std::numeric_limits<float>::quiet_NaN(); // what the cutoffs were set for: none yet
    float cutoffsClean = std::numeric_limits<float>::quiet_NaN();
    float lateCoefficient = 0.0f;
    VH::DelayLineSet lateLines;
    Lanes<lateRowPairs> lateDelays {};
    Lanes<lateRowPairs> lateGains {};
    Lanes<lateRowPairs> lateOutputGains {};
    LineStarts<lateRowPairs> lateLineStarts {};
    VH::ModulatorBank<2 * lateRowPairs> lateModulators;
    VH::Float4 lateState = VH::Float4::splat (0.0f);
    std::array<float, 2> lateNormalisers { 1.0f, 1.0f };

    // The plan for the current run of frames.
    std::array<Lanes<numDiffusionStages>, maxRunLength> diffusionModulation;
    std::array<Lanes<lateRowPairs>, maxRunLength> lateModulation;
    std::array<VH::ReadRow<numTaps>, maxRunLength> tapReads;
    std::array<VH::ReadRow<numPreLateStages>, maxRunLength> preLateReads;
    std::array<VH::ReadRow<numDiffusionStages>, maxRunLength> diffusionReads;
    std::array<VH::ReadRow<lateRowPairs>, maxRunLength> lateReads;
    std::array<Lanes<lateRowPairs>, maxRunLength> lateReadGains;
};
