#pragma once

#include "engine/Reverb.h"

#include <JuceHeader.h>

/** The eleven parameter IDs: the vocabulary shared by the engine, the editor and saved projects. */
namespace ParamIDs
{
inline constexpr auto x = "x";
inline constexpr auto y = "y";
inline constexpr auto rvrb = "rvrb";
inline constexpr auto damp = "damp";
inline constexpr auto clean = "clean";
inline constexpr auto size = "size";
inline constexpr auto reverbMode = "reverbMode";
inline constexpr auto mix = "mix";
inline constexpr auto output = "output";
inline constexpr auto bypassAll = "bypassAll";
inline constexpr auto dream = "dream";
} // namespace ParamIDs

/** Where the pad's handle puts the sound, derived from "x", "y" and "rvrb" (each 0 to 1). */
struct PadGeometry
{
    /** Half-width of the pad's centre band, in pad units. */
    static constexpr float centreWidth = 0.1f;

    static PadGeometry fromPosition (float x, float y, float rvrb) noexcept;

    float padX = 0.0f;
    float padY = 0.0f;
    float padRadius = 0.0f;
    float reverbAmount = 0.0f;
    float centreWeight = 0.0f;
    std::array<float, 2> sideAmounts {};
};

/** The plug-in as the host sees it: parameters, state, identity and the audio callback. */
class BrevaneAudioProcessor : public juce::AudioProcessor
{
public:
    BrevaneAudioProcessor();
    ~BrevaneAudioProcessor() override;

    static juce::AudioProcessorValueTreeState::ParameterLayout createParamLayout();

    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void reset() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midiMessages) override;
    using juce::AudioProcessor::processBlock;

    juce::AudioProcessorValueTreeState parameters;

    /** The colour themes and the one chosen; kept here, so a reopened window shows the same. */
    VH::ThemeList themes;

    /** Level of the input's mono sum in dB, for the editor's pad. */
    std::atomic<float> inputLevel { -90.0f };
    /** Raised by the editor's reset button, consumed by the audio thread. */
    std::atomic<bool> flushRequest { false };

private:
    void flushReverb();
    template <VH::DenormalFlush flush>
    void processRun (float* left, float* right, int length, float bypassFactor) noexcept;

    /** The parameters' raw values, resolved once so blocks read them without a lookup. */
    struct RawValues
    {
        explicit RawValues (juce::AudioProcessorValueTreeState& tree);

        std::atomic<float>* x;
        std::atomic<float>* y;
        std::atomic<float>* rvrb;
        std::atomic<float>* damp;
        std::atomic<float>* clean;
        std::atomic<float>* size;
        std::atomic<float>* reverbMode;
        std::atomic<float>* mix;
        std::atomic<float>* output;
        std::atomic<float>* bypassAll;
        std::atomic<float>* dream;
    };

    RawValues raw { parameters };
    bool prepared = false;
    float sampleRate = 44100.0f;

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

    /** What the smoothed parameters decide for one frame of the signal chain around the engine. */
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

    /** The smoothed parameter values of one frame, in the order the frame settings key on them. */
    using SmoothedValues = std::array<float, 6>;

    void updateFrameSettings (const SmoothedValues& values) noexcept;

    /** The smoothed values of every frame of a run. */
    struct RunValues
    {
        template <typename T>
        using PerFrame = std::array<T, Reverb::maxRunLength>;

        PerFrame<float> x, y, rvrb, size, mix, output;
        PerFrame<const FrameSettings*> settings;
        std::array<float, 2 * Reverb::maxRunLength> placed, wet; // stereo frames, left and right interleaved
        PerFrame<FrameSettings> changedSettings;
        FrameSettings startSettings;
    };

    FrameSettings frame;
    SmoothedValues frameKey {};
    bool frameKnown = false;
    CachedGain outputGain { 24.0f };
    CachedGain compensationGain { -8.0f };
    std::array<CachedGain, 2> farSideGains { CachedGain { -3.0f }, CachedGain { -3.0f } };
    RunValues run;

    VH::LinearSmoother outputSmoother;
    VH::LinearSmoother mixSmoother;
    VH::LinearSmoother xSmoother;
    VH::LinearSmoother ySmoother;
    VH::LinearSmoother reverbSmoother;
    VH::LinearSmoother sizeSmoother;
    VH::LinearSmoother dampSmoother;
    VH::LinearSmoother cleanSmoother;

    juce::NormalisableRange<float> toneRange = VH::LogNormRange (20.0f, 20000.0f);
    VH::LevelFollower levelFollower;
    float sideDelayMax = 0.0f;
    std::array<VH::CircularBuffer<float>, 2> sideDelayBuffers;
    VH::ShadowShelf shadowShelf;
    VH::PEQFilter dipFilter;
    Reverb reverb;
    float toneFloor = 0.0f;
    VH::BasicFilters toneFilter;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrevaneAudioProcessor)
};
