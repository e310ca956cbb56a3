#pragma once

namespace VH
{
/** The smallest normal float; anything nonzero below it in magnitude is a denormal. */
inline constexpr float smallestNormal = 1.17549435e-38f;

/** Denormals cost hundreds of cycles each on some CPUs; feedback paths round them to zero. */
inline float flushDenormal (float value) noexcept
{
    return (value > -smallestNormal && value < smallestNormal) ? 0.0f : value;
}
} // namespace VH
