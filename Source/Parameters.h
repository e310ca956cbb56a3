#pragma once

#include "engine/BrevaneEngine.h"

#include <JuceHeader.h>

#include <span>

/** How a parameter's value is kept and shown to the host. */
enum class ParameterKind
{
    percentage, // a 0-to-1 amount, shown as a whole percentage
    linear,     // shown with a sign and a unit on a linear scale
    choice,     // an index into named choices
    toggle      // off or on
};

/** The text of a linear parameter: the scale its raw range is shown on, and how the number is written. */
struct LinearDisplay
{
    float minimum;
    float maximum;
    int decimalPlaces;
    const char* suffix;

    static const LinearDisplay signedPercent;
    static const LinearDisplay decibels;
};

inline constexpr LinearDisplay LinearDisplay::signedPercent { -100.0f, 100.0f, 0, "%" };
inline constexpr LinearDisplay LinearDisplay::decibels { -24.0f, 24.0f, 1, " dB" };

/** One host parameter: all that the layout, the engine's bindings, the tests and the fuzz checks know of it. */
struct ParameterSpec
{
    const char* id;
    const char* name;
    /** The engine value that takes the parameter's raw value. */
    float BrevaneEngine::Parameters::*field;
    ParameterKind kind;
    /** The raw range of a percentage or a linear parameter; a choice runs from 0 to its last index. */
    float minimum = 0.0f;
    float maximum = 1.0f;
    LinearDisplay display {};
    std::span<const char* const> choices {};

    /** The raw value of a fresh instance: the engine's own default for the value it drives. */
    constexpr float defaultValue() const { return BrevaneEngine::Parameters {}.*field; }
};

/** In the order of ReverbModes. */
inline constexpr const char* reverbModeNames[] { "Hall", "Stadium", "Room" };

/** Every host parameter, in the order hosts index them. Projects and presets store the IDs: never change one. */
inline constexpr ParameterSpec parameterTable[] {
    {
        .id = "x",
        .name = "X",
        .field = &BrevaneEngine::Parameters::x,
        .kind = ParameterKind::linear,
        .display = LinearDisplay::signedPercent,
    },
    {
        .id = "y",
        .name = "Y",
        .field = &BrevaneEngine::Parameters::y,
        .kind = ParameterKind::linear,
        .display = LinearDisplay::signedPercent,
    },
    {
        .id = "rvrb",
        .name = "Reverb",
        .field = &BrevaneEngine::Parameters::rvrb,
        .kind = ParameterKind::percentage,
    },
    {
        .id = "damp",
        .name = "Dampen",
        .field = &BrevaneEngine::Parameters::damp,
        .kind = ParameterKind::percentage,
    },
    {
        .id = "clean",
        .name = "Clean",
        .field = &BrevaneEngine::Parameters::clean,
        .kind = ParameterKind::percentage,
    },
    {
        .id = "size",
        .name = "Size",
        .field = &BrevaneEngine::Parameters::size,
        .kind = ParameterKind::percentage,
    },
    {
        .id = "reverbMode",
        .name = "Reverb Mode",
        .field = &BrevaneEngine::Parameters::reverbMode,
        .kind = ParameterKind::choice,
        .choices = reverbModeNames,
    },
    {
        .id = "mix",
        .name = "Mix",
        .field = &BrevaneEngine::Parameters::mix,
        .kind = ParameterKind::percentage,
    },
    {
        .id = "output",
        .name = "Output",
        .field = &BrevaneEngine::Parameters::output,
        .kind = ParameterKind::linear,
        .minimum = -1.0f,
        .display = LinearDisplay::decibels,
    },
    {
        .id = "bypassAll",
        .name = "Bypass All",
        .field = &BrevaneEngine::Parameters::bypassAll,
        .kind = ParameterKind::toggle,
    },
    {
        .id = "dream",
        .name = "Dream",
        .field = &BrevaneEngine::Parameters::dream,
        .kind = ParameterKind::toggle,
    },
};

/** Whether each engine value is driven by exactly one parameter. */
consteval bool drivesEveryEngineValueOnce()
{
    constexpr auto count = std::size (parameterTable);

    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            if (parameterTable[i].field == parameterTable[j].field)
                return false;

    return count * sizeof (float) == sizeof (BrevaneEngine::Parameters);
}

static_assert (drivesEveryEngineValueOnce(), "every engine value needs one row of the parameter table");

/** The ID of the parameter that drives an engine value. */
consteval const char* idOf (float BrevaneEngine::Parameters::*field)
{
    for (const auto& spec : parameterTable)
        if (spec.field == field)
            return spec.id;

    return nullptr;
}

/** The IDs by name, for code that refers to one parameter. */
namespace ParamIDs
{
inline constexpr auto x = idOf (&BrevaneEngine::Parameters::x);
inline constexpr auto y = idOf (&BrevaneEngine::Parameters::y);
inline constexpr auto rvrb = idOf (&BrevaneEngine::Parameters::rvrb);
inline constexpr auto damp = idOf (&BrevaneEngine::Parameters::damp);
inline constexpr auto clean = idOf (&BrevaneEngine::Parameters::clean);
inline constexpr auto size = idOf (&BrevaneEngine::Parameters::size);
inline constexpr auto reverbMode = idOf (&BrevaneEngine::Parameters::reverbMode);
inline constexpr auto mix = idOf (&BrevaneEngine::Parameters::mix);
inline constexpr auto output = idOf (&BrevaneEngine::Parameters::output);
inline constexpr auto bypassAll = idOf (&BrevaneEngine::Parameters::bypassAll);
inline constexpr auto dream = idOf (&BrevaneEngine::Parameters::dream);
} // namespace ParamIDs

/** The host parameters of the table, in its order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
