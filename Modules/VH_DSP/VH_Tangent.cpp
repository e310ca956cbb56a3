// The polynomial and the reduction follow the C library's float tangent, which comes from fdlibm:
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this software is freely granted, provided that this notice
// is preserved.

namespace VH
{
namespace
{
    std::int32_t bitsOf (float x) noexcept
    {
        std::int32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    float withBits (std::int32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }

    /** Clears the low 12 bits, so that products with the result are exact. */
    float highHalf (float x) noexcept { return withBits (bitsOf (x) & ~std::int32_t { 0xfff }); }

    /** tan (x + y) for |x + y| up to about pi/4 when iy is 1, -1 / tan (x + y) when iy is -1. */
    float kernelTangent (float x, float y, int iy) noexcept
    {
        static constexpr float t[] = { 3.3333334327e-01f, 1.3333334029e-01f, 5.3968254477e-02f, 2.1869488060e-02f,
                                       8.8632395491e-03f, 3.5920790397e-03f, 1.4562094584e-03f, 5.8804126456e-04f,
                                       2.4646313977e-04f, 7.8179444245e-05f, 7.1407252108e-05f, -1.8558637748e-05f,
                                       2.5907305826e-05f };
        constexpr float pio4 = 7.8539812565e-01f;
        constexpr float pio4lo = 3.7748947079e-08f;

        const auto hx = bitsOf (x);
        const auto ix = hx & 0x7fffffff;
        if (ix < 0x39000000) // |x| < 2^-13
            return iy == 1 ? x : -1.0f / (x + y);

        // Near pi/4 the tangent is worked out from its complement.
        const auto nearQuarter = ix >= 0x3f2ca140;
        if (nearQuarter)
        {
            if (hx < 0)
            {
                x = -x;
                y = -y;
            }
            x = (pio4 - x) + (pio4lo - y);
            y = 0.0f;
            if (std::abs (x) < 0x1p-13f)
                return static_cast<float> ((1 - ((hx >> 30) & 2)) * iy) * (1.0f - static_cast<float> (2 * iy) * x);
        }

        const auto z = x * x;
        auto w = z * z;
        // x^5 (t1 + x^4 t3 + ... + x^20 t11) + x^5 (x^2 (t2 + x^4 t4 + ... + x^20 t12))
        auto r = t[1] + w * (t[3] + w * (t[5] + w * (t[7] + w * (t[9] + w * t[11]))));
        auto v = z * (t[2] + w * (t[4] + w * (t[6] + w * (t[8] + w * (t[10] + w * t[12])))));
        const auto s = z * x;
        r = y + z * (s * (r + v) + y);
        r += t[0] * s;
        w = x + r;

        if (nearQuarter)
        {
            v = static_cast<float> (iy);
            return static_cast<float> (1 - ((hx >> 30) & 2)) * (v - 2.0f * (x - (w * w / (w + v) - r)));
        }

        if (iy == 1)
            return w;

        // -1 / (x + r), split so that the rounding of the division is corrected.
        const auto high = highHalf (w);
        v = r - (high - x);
        const auto a = -1.0f / w;
        const auto tHigh = highHalf (a);
        return tHigh + a * ((1.0f + tHigh * high) + tHigh * v);
    }
} // namespace

float tangent (float x) noexcept
{
    const auto ix = bitsOf (x) & 0x7fffffff;
    if (ix <= 0x3f490fda) // |x| <= pi/4
        return kernelTangent (x, 0.0f, 1);
    if (ix >= 0x42f00000) // |x| >= 120, where the C library reduces by another method
        return std::tan (x);

    // x less the nearest multiple n of pi/2, in double, then split into two floats.
    const auto scaled = static_cast<double> (x) * 0x1.45f306dc9c883p+23; // 2^24 * 2/pi
    const auto n = (static_cast<std::int32_t> (scaled) + 0x800000) >> 24;
    const auto reduced = static_cast<double> (x) - static_cast<double> (n) * 0x1.921fb54442d18p+0;
    const auto high = static_cast<float> (reduced);
    const auto low = static_cast<float> (reduced - static_cast<double> (high));
    return kernelTangent (high, low, 1 - ((n & 1) << 1));
}
} // namespace VH
