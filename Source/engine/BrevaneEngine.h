#pragma once

#include "PadGeometry.h"
#include "Reverb.h"

/** Everything the audio passes through once the parameters are read: the placement on the pad, the reverb, the
    balance of dry and reverb, the tone, head shadow, compensation, dip, far-side drop, output gain, and the mix
    with the untouched input. It knows nothing of a host or an editor: plain values in, buffers processed in
    place.

    An engine with nothing to do sleeps: once the input has been silent and everything it holds has stayed below
    its sleep level for as long as any memory reaches back, it clears all of it and only keeps time, writing
    silence, until the first sample that is not zero. */
class BrevaneEngine
{
public:
    /** The host parameters' raw values and their defaults. Which parameter drives each, the host adapter's table
        says (Parameters.h). */
    struct Parameters
    {
        float x = 0.5f;
        float y = 0.5f;
        float rvrb = 0.5f;
        float damp = 0.0f;
        float clean = 0.0f;
        float size = 0.5f;
        float reverbMode = 0.0f;
        float mix = 1.0f;
        float output = 0.0f;
        float bypassAll = 0.0f;
        float dream = 0.0f;
    };

    /** The most frames one run processes; between runs a caller may look for outside events such as a flush
        request without changing the sound. */
    static constexpr int maxRunLength = Reverb::maxRunLength;

    /** -200 dBFS: what is left below it is cleared when the engine falls asleep. */
    static constexpr float defaultSleepLevel = 1.0e-10f;

    /** An engine that sleeps below `sleepLevel`; one made with 0 never sleeps, as a peer to compare with. */
    explicit BrevaneEngine (float level = defaultSleepLevel) : sleepLevel (level) {}

    /** Builds every memory for the sample rate from the mode in force and starts the smoothers at the given
        values. A rate that is not a positive, finite float would build empty memories, so it changes nothing. */
    void prepare (double sampleRate, const Parameters& parameters);

    bool isPrepared() const noexcept { return reverb.isPrepared(); }

    /** Once per host block, before its frames: ramps towards the values and applies "dream", the mode and the
        filter cutoffs. */
    void startBlock (const Parameters& parameters);

    /** Processes frames in place. On a mono bus left and right are the same channel; the right result is then
        what stays. */
    void process (float* left, float* right, int numFrames) noexcept;

    /** Silences the reverb's memories; settings, positions, the side delays and every filter carry on. */
    void flush() noexcept { reverb.flush(); }

    /** Level of the input's mono sum in dB, as of the last frame processed. */
    float getInputLevel() const noexcept { return levelFollower.getDecibels(); }

    /** Whether the engine holds no signal and waits for input. */
    bool isAsleep() const noexcept { return asleep; }

private:
    /** The smoothed parameters. The first six are read every frame and decide the frame settings; damp and
        clean are read once per block. */
    struct Smoothed
    {
        enum : size_t
        {
            x,
            y,
            rvrb,
            size,
            mix,
            output,
            damp,
            clean,
            count
        };

        static constexpr size_t perFrame = damp;
    };

    /** Which raw value each smoother follows, and how long its ramps take. */
    struct Smoothing
    {
        float Parameters::*rawValue;
        float rampMilliseconds;
    };

    static const std::array<Smoothing, Smoothed::count> smoothing;

    /** A decibel gain, recomputed only when its input changes: the inputs sit still between parameter moves. */
    class CachedGain
    {
    public:
        explicit CachedGain (float decibelsForOne) : decibelsPerUnit (decibelsForOne) {}
        float operator() (float value) noexcept;

    private:
        float decibelsPerUnit;
        juce::uint32 inputBits = 0xffffffff; // a NaN: no value has been asked for yet
        float gain = 1.0f;
    };

    /** What the smoothed parameters decide for one frame of the signal chain around the reverb. */
    struct FrameSettings
    {
        PadGeometry pad;
        float collapse = 0.0f;
        std::array<float, 2> sideDelays {};
        float wetCollapse = 0.0f;
        float wetGain = 0.0f;
        float dryGain = 0.0f;
        VH::Float4 shadowAmounts = VH::Float4::splat (0.0f);
        float compensation = 1.0f;
        float dipOut = 0.0f;
        VH::Float4 farSideGains = VH::Float4::splat (1.0f);
        float outputGain = 1.0f;
        float mix = 0.0f;
    };

    /** The values of the per-frame smoothers for one frame, indexed by Smoothed. */
    using SmoothedValues = std::array<float, Smoothed::perFrame>;

    /** The smoothed values and settings of every frame of a run. */
    struct RunValues
    {
        template <typename T>
        using PerFrame = std::array<T, maxRunLength>;

        std::array<PerFrame<float>, Smoothed::perFrame> smoothed;
        PerFrame<const FrameSettings*> settings;
        std::array<float, 2 * maxRunLength> placed, wet; // stereo frames, left and right interleaved
        PerFrame<FrameSettings> changedSettings;
        FrameSettings startSettings;
    };

    void updateFrameSettings (const SmoothedValues& values) noexcept;
    /** Returns whether the run's input was silent. */
    template <VH::DenormalFlush flush>
    bool processRun (float* left, float* right, int length) noexcept;
    /** Watches a silent input's tail after each run, and sleeps once nothing can be heard of it. */
    void followSilence (bool inputWasSilent, int length) noexcept;
    void fallAsleep() noexcept;
    /** Writes silence and keeps time for frames of silent input while asleep. */
    void idle (float* left, float* right, int length) noexcept;

    float sleepLevel;
    bool asleep = false;
    int silentFrames = 0; // in a row, up to the longest the engine waits for

    float sampleRate = 44100.0f;
    float bypassFactor = 1.0f;

    FrameSettings frame;
    SmoothedValues frameKey {};
    bool frameKnown = false;
    CachedGain outputGain { 24.0f };
    CachedGain compensationGain { -8.0f };
    std::array<CachedGain, 2> farSideGains { CachedGain { -3.0f }, CachedGain { -3.0f } };
    RunValues run;

    std::array<VH::LinearSmoother, Smoothed::count> smoothers;

    juce::NormalisableRange<float> toneRange = VH::LogNormRange (20.0f, 20000.0f);
    VH::LevelFollower levelFollower;
    float sideDelayMax = 0.0f;
    std::array<VH::CircularBuffer<float>, 2> sideDelayBuffers;
    VH::ShadowShelf shadowShelf;
    VH::PEQFilter dipFilter;
    Reverb reverb;
    float toneFloor = 0.0f;
    float toneCutoffAmount = std::numeric_limits<float>::quiet_NaN(); // the reverb amount the cutoff is for
    VH::BasicFilters toneFilter;
};
