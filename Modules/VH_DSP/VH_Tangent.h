#pragma once

namespace VH
{
/** The tangent of x (radians), as the x86-64 C library's tanf gives it, bit for bit, on every processor: the C
    library's own differs between processors (the 64-bit ARM one is compiled with fused multiply-adds), and filter
    coefficients worked out from it would change the sound. Beyond 120 in magnitude, which no filter reaches above a
    sample rate of 83 Hz, it is the C library's. */
float tangent (float x) noexcept;
} // namespace VH
