#pragma once

// VH_PORTABLE_SIMD forces the plain form on any CPU, so that a build for a processor without SSE is tested here.
#if JUCE_USE_SSE_INTRINSICS && ! VH_PORTABLE_SIMD
#define VH_SIMD_USES_SSE 1
#include <emmintrin.h>
#else
#define VH_SIMD_USES_SSE 0
#endif

#include <cstring>

namespace VH
{
/** Four floats worked on together: SSE2 where the CPU has it, four plain floats otherwise. Every operation is the
    same IEEE operation lane by lane, so both forms give the same bits. A stereo frame lives in the first two lanes;
    what the other two carry along is never read. */
struct Float4;

/** Four 32-bit integers, the index companion of Float4. */
struct Int4;

/** Two doubles worked on together. */
struct Double2;

#if VH_SIMD_USES_SSE

/** The low 8 bytes of a register into p[0] and p[1]. Two floats are only 4-byte aligned, so they are copied rather
    than written through a double pointer; compilers emit the same single 8-byte store. */
inline void storeLowPair (float* p, __m128d low) noexcept
{
    const auto pair = _mm_cvtsd_f64 (low);
    std::memcpy (p, &pair, sizeof (pair));
}

struct Int4
{
    __m128i v;

    static Int4 splat (int x) noexcept { return { _mm_set1_epi32 (x) }; }
    static Int4 load (const int* p) noexcept { return { _mm_loadu_si128 (reinterpret_cast<const __m128i*> (p)) }; }
    void store (int* p) const noexcept { _mm_storeu_si128 (reinterpret_cast<__m128i*> (p), v); }

    /** Per lane: ifBelow where value < limit, otherwise otherwise. */
    static Int4 pickBelow (Int4 value, Int4 limit, Int4 ifBelow, Int4 otherwise) noexcept
    {
        const auto mask = _mm_cmplt_epi32 (value.v, limit.v);
        return { _mm_or_si128 (_mm_and_si128 (mask, ifBelow.v), _mm_andnot_si128 (mask, otherwise.v)) };
    }

    friend Int4 operator+ (Int4 a, Int4 b) noexcept { return { _mm_add_epi32 (a.v, b.v) }; }
    friend Int4 operator- (Int4 a, Int4 b) noexcept { return { _mm_sub_epi32 (a.v, b.v) }; }
    friend Int4 operator& (Int4 a, Int4 b) noexcept { return { _mm_and_si128 (a.v, b.v) }; }
};

struct Float4
{
    __m128 v;

    static Float4 splat (float x) noexcept { return { _mm_set1_ps (x) }; }
    static Float4 load (const float* p) noexcept { return { _mm_loadu_ps (p) }; }
    /** p[0] and p[1] into the first two lanes, zeros above. The pair is only 4-byte aligned, so it is copied
        rather than read through a double pointer; compilers emit the same single 8-byte load. */
    static Float4 loadPair (const float* p) noexcept
    {
        double pair;
        std::memcpy (&pair, p, sizeof (pair));
        return { _mm_castpd_ps (_mm_set_sd (pair)) };
    }
    static Float4 fromInts (Int4 a) noexcept { return { _mm_cvtepi32_ps (a.v) }; }

    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }
    void storePair (float* p) const noexcept { storeLowPair (p, _mm_castps_pd (v)); }
    float first() const noexcept { return _mm_cvtss_f32 (v); }
    float second() const noexcept { return _mm_cvtss_f32 (_mm_shuffle_ps (v, v, _MM_SHUFFLE (1, 1, 1, 1))); }

    /** Truncates toward zero, as a cast to int does. */
    Int4 truncate() const noexcept { return { _mm_cvttps_epi32 (v) }; }

    /** [a0, b0, a1, b1] */
    static Float4 interleaveLow (Float4 a, Float4 b) noexcept { return { _mm_unpacklo_ps (a.v, b.v) }; }
    /** [a0, a1, b0, b1] */
    static Float4 lowPairs (Float4 a, Float4 b) noexcept { return { _mm_movelh_ps (a.v, b.v) }; }
    /** [a2, a3, b2, b3] */
    static Float4 highPairs (Float4 a, Float4 b) noexcept { return { _mm_movehl_ps (b.v, a.v) }; }
    /** [a1, a0, a3, a2] */
    Float4 swappedPairs() const noexcept { return { _mm_shuffle_ps (v, v, _MM_SHUFFLE (2, 3, 0, 1)) }; }

    /** True when one of the first two lanes holds a nonzero value smaller in magnitude than the smallest
        normal float. */
    bool pairHasDenormal() const noexcept
    {
        const auto magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
        const auto tiny =
            _mm_and_ps (_mm_cmplt_ps (magnitude, _mm_set1_ps (smallestNormal)), _mm_cmpneq_ps (v, _mm_setzero_ps()));
        return (_mm_movemask_ps (tiny) & 3) != 0;
    }

    /** All bits set in the lanes at least 1 in magnitude; a mask for anyLaneSet. */
    Float4 reachesOne() const noexcept
    {
        return { _mm_cmpge_ps (_mm_andnot_ps (_mm_set1_ps (-0.0f), v), _mm_set1_ps (1.0f)) };
    }

    /** All bits set in the lanes whose magnitude is not below limit's, NaNs among them; a mask for anyLaneSet. */
    Float4 magnitudeNotBelow (Float4 limit) const noexcept
    {
        return { _mm_cmpnlt_ps (_mm_andnot_ps (_mm_set1_ps (-0.0f), v), limit.v) };
    }

    /** True when both of the first two lanes are smaller than limit in magnitude; a NaN is not. */
    bool pairIsBelow (float limit) const noexcept
    {
        const auto magnitude = _mm_andnot_ps (_mm_set1_ps (-0.0f), v);
        return (_mm_movemask_ps (_mm_cmplt_ps (magnitude, _mm_set1_ps (limit))) & 3) == 3;
    }

    /** True when both of the first two lanes are zero, of either sign. */
    bool pairIsZero() const noexcept { return (_mm_movemask_ps (_mm_cmpeq_ps (v, _mm_setzero_ps())) & 3) == 3; }

    bool anyLaneSet() const noexcept { return _mm_movemask_ps (v) != 0; }
    friend Float4 operator| (Float4 a, Float4 b) noexcept { return { _mm_or_ps (a.v, b.v) }; }

    /** Lanes where the value is a finite number keep it; infinities and NaNs become 0. */
    Float4 finiteOrZero() const noexcept
    {
        return { _mm_and_ps (v, _mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps())) };
    }

    /** Each lane held within [-limit, limit]; lanes must not be NaN. */
    Float4 clampedTo (float limit) const noexcept
    {
        return { _mm_min_ps (_mm_max_ps (v, _mm_set1_ps (-limit)), _mm_set1_ps (limit)) };
    }

    /** True when both of the first two lanes hold finite numbers. */
    bool pairIsFinite() const noexcept
    {
        return (_mm_movemask_ps (_mm_cmpeq_ps (_mm_sub_ps (v, v), _mm_setzero_ps())) & 3) == 3;
    }

    /** Per lane: ifAtLeast where value >= threshold, otherwise ifBelow. */
    static Float4 pickAtLeast (Float4 value, Float4 threshold, Float4 ifAtLeast, Float4 ifBelow) noexcept
    {
        const auto mask = _mm_cmpge_ps (value.v, threshold.v);
        return { _mm_or_ps (_mm_and_ps (mask, ifAtLeast.v), _mm_andnot_ps (mask, ifBelow.v)) };
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return { _mm_add_ps (a.v, b.v) }; }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return { _mm_sub_ps (a.v, b.v) }; }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return { _mm_mul_ps (a.v, b.v) }; }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return { _mm_div_ps (a.v, b.v) }; }
};

struct Double2
{
    __m128d v;

    static Double2 load (const double* p) noexcept { return { _mm_loadu_pd (p) }; }
    void store (double* p) const noexcept { _mm_storeu_pd (p, v); }

    /** Both lanes rounded to float, into p[0] and p[1]. */
    void storeAsFloats (float* p) const noexcept { storeLowPair (p, _mm_castps_pd (_mm_cvtpd_ps (v))); }

    /** Bit k set when lane k is at least 1 in magnitude. */
    int reachesOne() const noexcept
    {
        return _mm_movemask_pd (_mm_cmpge_pd (_mm_andnot_pd (_mm_set1_pd (-0.0), v), _mm_set1_pd (1.0)));
    }

    /** Both lanes of each, rounded to float: [low0, low1, high0, high1]. */
    static Float4 toFloats (Double2 low, Double2 high) noexcept
    {
        return { _mm_movelh_ps (_mm_cvtpd_ps (low.v), _mm_cvtpd_ps (high.v)) };
    }

    friend Double2 operator- (Double2 a, Double2 b) noexcept { return { _mm_sub_pd (a.v, b.v) }; }
    friend Double2 operator* (Double2 a, Double2 b) noexcept { return { _mm_mul_pd (a.v, b.v) }; }
};

#else

struct Int4
{
    std::array<int, 4> v;

    static Int4 splat (int x) noexcept { return { { x, x, x, x } }; }
    static Int4 load (const int* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    void store (int* p) const noexcept { std::copy (v.begin(), v.end(), p); }

    template <typename Op>
    static Int4 map (Int4 a, Int4 b, Op op) noexcept
    {
        return { { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) } };
    }

    static Int4 pickBelow (Int4 value, Int4 limit, Int4 ifBelow, Int4 otherwise) noexcept
    {
        Int4 result;
        for (size_t k = 0; k < 4; ++k)
            result.v[k] = value.v[k] < limit.v[k] ? ifBelow.v[k] : otherwise.v[k];
        return result;
    }

    // Wrapping on overflow, as SSE does: the sum is taken in unsigned arithmetic.
    friend Int4 operator+ (Int4 a, Int4 b) noexcept
    {
        return map (a, b,
                    [] (int x, int y)
                    { return static_cast<int> (static_cast<uint32_t> (x) + static_cast<uint32_t> (y)); });
    }
    friend Int4 operator- (Int4 a, Int4 b) noexcept
    {
        return map (a, b,
                    [] (int x, int y)
                    { return static_cast<int> (static_cast<uint32_t> (x) - static_cast<uint32_t> (y)); });
    }
    friend Int4 operator& (Int4 a, Int4 b) noexcept { return map (a, b, std::bit_and<>()); }
};

struct Float4
{
    std::array<float, 4> v;

    static Float4 splat (float x) noexcept { return { { x, x, x, x } }; }
    static Float4 load (const float* p) noexcept { return { { p[0], p[1], p[2], p[3] } }; }
    static Float4 loadPair (const float* p) noexcept { return { { p[0], p[1], 0.0f, 0.0f } }; }
    static Float4 fromInts (Int4 a) noexcept
    {
        return { { static_cast<float> (a.v[0]), static_cast<float> (a.v[1]), static_cast<float> (a.v[2]),
                   static_cast<float> (a.v[3]) } };
    }

    void store (float* p) const noexcept { std::copy (v.begin(), v.end(), p); }
    void storePair (float* p) const noexcept
    {
        p[0] = v[0];
        p[1] = v[1];
    }
    float first() const noexcept { return v[0]; }
    float second() const noexcept { return v[1]; }

    /** As SSE truncates: toward zero, and the lowest int for NaN or a value outside the int range. */
    Int4 truncate() const noexcept
    {
        const auto lane = [] (float x)
        { return x >= -2147483648.0f && x < 2147483648.0f ? static_cast<int> (x) : std::numeric_limits<int>::min(); };
        return { { lane (v[0]), lane (v[1]), lane (v[2]), lane (v[3]) } };
    }

    static Float4 interleaveLow (Float4 a, Float4 b) noexcept { return { { a.v[0], b.v[0], a.v[1], b.v[1] } }; }
    static Float4 lowPairs (Float4 a, Float4 b) noexcept { return { { a.v[0], a.v[1], b.v[0], b.v[1] } }; }
    static Float4 highPairs (Float4 a, Float4 b) noexcept { return { { a.v[2], a.v[3], b.v[2], b.v[3] } }; }
    Float4 swappedPairs() const noexcept { return { { v[1], v[0], v[3], v[2] } }; }

    bool pairHasDenormal() const noexcept
    {
        return (v[0] != 0.0f && flushDenormal (v[0]) == 0.0f) || (v[1] != 0.0f && flushDenormal (v[1]) == 0.0f);
    }

    /** Masks are lanes with all bits set, as SSE's comparisons make them. */
    Float4 reachesOne() const noexcept
    {
        Float4 result;
        for (size_t k = 0; k < 4; ++k)
            result.v[k] = fromBits (std::abs (v[k]) >= 1.0f ? ~uint32_t { 0 } : 0);
        return result;
    }

    Float4 magnitudeNotBelow (Float4 limit) const noexcept
    {
        Float4 result;
        for (size_t k = 0; k < 4; ++k)
            result.v[k] = fromBits (std::abs (v[k]) < limit.v[k] ? 0 : ~uint32_t { 0 });
        return result;
    }

    bool pairIsBelow (float limit) const noexcept { return std::abs (v[0]) < limit && std::abs (v[1]) < limit; }
    bool pairIsZero() const noexcept { return v[0] == 0.0f && v[1] == 0.0f; }

    /** As SSE's movemask: a lane counts when its sign bit is set. */
    bool anyLaneSet() const noexcept
    {
        return std::any_of (v.begin(), v.end(), [] (float x) { return std::signbit (x); });
    }

    friend Float4 operator| (Float4 a, Float4 b) noexcept
    {
        return map (a, b, [] (float x, float y) { return fromBits (bitsOf (x) | bitsOf (y)); });
    }

    Float4 finiteOrZero() const noexcept
    {
        auto result = *this;
        for (auto& x : result.v)
            x = std::isfinite (x) ? x : 0.0f;
        return result;
    }

    /** As SSE's max then min, which return their second operand when either is NaN. */
    Float4 clampedTo (float limit) const noexcept
    {
        auto result = *this;
        for (auto& x : result.v)
        {
            x = x > -limit ? x : -limit;
            x = x < limit ? x : limit;
        }
        return result;
    }

    bool pairIsFinite() const noexcept { return std::isfinite (v[0]) && std::isfinite (v[1]); }

    static Float4 pickAtLeast (Float4 value, Float4 threshold, Float4 ifAtLeast, Float4 ifBelow) noexcept
    {
        Float4 result;
        for (size_t k = 0; k < 4; ++k)
            result.v[k] = value.v[k] >= threshold.v[k] ? ifAtLeast.v[k] : ifBelow.v[k];
        return result;
    }

    template <typename Op>
    static Float4 map (Float4 a, Float4 b, Op op) noexcept
    {
        return { { op (a.v[0], b.v[0]), op (a.v[1], b.v[1]), op (a.v[2], b.v[2]), op (a.v[3], b.v[3]) } };
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return map (a, b, std::plus<>()); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return map (a, b, std::minus<>()); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return map (a, b, std::multiplies<>()); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return map (a, b, std::divides<>()); }

private:
    static uint32_t bitsOf (float x) noexcept
    {
        uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));
        return bits;
    }

    static float fromBits (uint32_t bits) noexcept
    {
        float x;
        std::memcpy (&x, &bits, sizeof (x));
        return x;
    }
};

struct Double2
{
    std::array<double, 2> v;

    static Double2 load (const double* p) noexcept { return { { p[0], p[1] } }; }
    void store (double* p) const noexcept
    {
        p[0] = v[0];
        p[1] = v[1];
    }
    void storeAsFloats (float* p) const noexcept
    {
        p[0] = static_cast<float> (v[0]);
        p[1] = static_cast<float> (v[1]);
    }
    int reachesOne() const noexcept { return (std::abs (v[0]) >= 1.0 ? 1 : 0) | (std::abs (v[1]) >= 1.0 ? 2 : 0); }

    static Float4 toFloats (Double2 low, Double2 high) noexcept
    {
        return { { static_cast<float> (low.v[0]), static_cast<float> (low.v[1]), static_cast<float> (high.v[0]),
                   static_cast<float> (high.v[1]) } };
    }

    friend Double2 operator- (Double2 a, Double2 b) noexcept { return { { a.v[0] - b.v[0], a.v[1] - b.v[1] } }; }
    friend Double2 operator* (Double2 a, Double2 b) noexcept { return { { a.v[0] * b.v[0], a.v[1] * b.v[1] } }; }
};

#endif

#if VH_SIMD_USES_SSE && defined(__GNUC__)
#define VH_SIMD_CAN_USE_AVX 1
/** Whether the CPU and the system run AVX instructions, so that code built for AVX may be called. Read once, when
    the code is loaded, never on an audio thread. */
inline const bool cpuRunsAvx = []
{
    __builtin_cpu_init();
    return __builtin_cpu_supports ("avx") != 0;
}();
#else
#define VH_SIMD_CAN_USE_AVX 0
#endif

/** A stereo frame as the first two lanes of a Float4: left, right. */
inline Float4 makePair (float left, float right) noexcept
{
    const float frame[2] { left, right };
    return Float4::loadPair (frame);
}

/** Both channels of a frame through flushDenormal. */
inline Float4 flushDenormals (Float4 frame) noexcept
{
    return makePair (flushDenormal (frame.first()), flushDenormal (frame.second()));
}
} // namespace VH
