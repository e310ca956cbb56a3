#pragma once

#include <array>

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
