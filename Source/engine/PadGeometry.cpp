#include "PadGeometry.h"

#include <algorithm>
#include <cmath>

PadGeometry PadGeometry::fromPosition (float x, float y, float rvrb) noexcept
{
    constexpr auto c = centreWidth;

    PadGeometry pad;
    pad.padX = 2.0f * x - 1.0f;
    pad.padY = 2.0f * y - 1.0f;
    pad.padRadius = std::sqrt (pad.padX * pad.padX + pad.padY * pad.padY) * 0.8f / 1.4142135f + 0.2f;
    pad.reverbAmount = (rvrb * 0.9f + 0.1f) * pad.padRadius;
    pad.centreWeight = 1.0f - std::abs (pad.padX);

    // The side band widens from the centre line to the top and bottom edges; moving right makes the left
    // channel the far side.
    const auto width = (0.5f - c) * std::abs (pad.padY) + c;
    pad.sideAmounts[0] = x < 0.5f ? 0.0f : (std::min (x, width + 0.5f) - 0.5f) / width;
    const auto s = x < 0.5f - width ? 0.5f - width : std::min (x, 0.5f);
    pad.sideAmounts[1] = (0.5f - s) / width;
    return pad;
}
