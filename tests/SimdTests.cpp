/*
 * Loads arrays into VH vectors with make, runs one operation, reads the lanes back with lanesOf,
 * and compares them through sameBits with what eachLane or a scalar loop computes. Comparing bits
 * rather than values catches a lane that differs only in the sign of zero or in NaN bits, where ==
 * would give the wrong answer. The float tests run every sample vector, and two-operand operations
 * run every pair of them, so each edge value meets every other in the same lane. Int4 and Double2
 * are checked on fixed arrays chosen for wraparound, signedness and rounding.
 */
#include <VH_DSP/VH_DSP.h>
#include <gtest/gtest.h>

// Every operation of VH::Float4, VH::Int4 and VH::Double2 against the one-float IEEE operation it stands for, bit
// for bit. The same tests run on the SSE path and, in the portable build, on the plain path, so the two agree.
namespace
{
using VH::Double2;
using VH::Float4;
using VH::Int4;

using Lanes = std::array<float, 4>;

constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<float>::infinity();
// 1.0e-40 lies below the smallest normal float, so it is stored as a denormal.
constexpr auto denormal = 1.0e-40f;

// memcpy reads the bits without breaking aliasing rules, unlike a pointer cast.
uint32_t bitsOf (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof (bits));
    return bits;
}

float fromBits (uint32_t bits)
{
    float x;
    std::memcpy (&x, &bits, sizeof (x));
    return x;
}

// All ones is the bit pattern a true comparison leaves in a lane; as a float it is a NaN, so masks
// are checked by their bits only.
const auto allBitsSet = fromBits (0xffffffff);

Float4 make (const Lanes& lanes) { return Float4::load (lanes.data()); }

Lanes lanesOf (Float4 value)
{
    Lanes lanes;
    value.store (lanes.data());
    return lanes;
}

std::array<int, 4> lanesOf (Int4 value)
{
    std::array<int, 4> lanes;
    value.store (lanes.data());
    return lanes;
}

::testing::AssertionResult sameBits (const Lanes& actual, const Lanes& expected)
{
    // Stops at the first differing lane and reports both values with their bit patterns.
    for (size_t k = 0; k < 4; ++k)
        if (bitsOf (actual[k]) != bitsOf (expected[k]))
            return ::testing::AssertionFailure()
                   << "lane " << k << ": " << actual[k] << " (0x" << std::hex << bitsOf (actual[k]) << ") instead of "
                   << expected[k] << " (0x" << bitsOf (expected[k]) << ")";
    return ::testing::AssertionSuccess();
}

/** The same scalar function on each lane. */
template <typename Function>
Lanes eachLane (const Lanes& lanes, Function function)
{
    return { function (lanes[0]), function (lanes[1]), function (lanes[2]), function (lanes[3]) };
}

/** Vectors that hold the values where the two paths could part: signed zeros, denormals, the edges of 1 and of
    the int range, the largest floats, infinities and NaN. */
const Lanes samples[] {
    { 0.0f, -0.0f, 1.0f, -1.0f },
    { 0.5f, -1.5f, 0.99999994f, -1.0000001f },
    { denormal, -denormal, VH::smallestNormal, -VH::smallestNormal },
    { std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), infinity, -infinity },
    { nan, -nan, 123.75f, -0.3f },
    { 3.0e9f, -3.0e9f, 2147483520.0f, -2147483648.0f },
    { 2147483648.0f, -2147483904.0f, 7.0f, -7.9f },
};

// The seven samples make 49 pairs per operation, including 0/0, infinity minus infinity and NaN
// operands. Near the int range, 2147483520 is the largest float below 2^31, and -2147483904 is the
// next float beyond the lowest int.
TEST (Simd, ArithmeticIsTheScalarOperationInEachLane)
{
    for (const auto& a : samples)
    {
        for (const auto& b : samples)
        {
            Lanes sum, difference, product, quotient;

            for (size_t k = 0; k < 4; ++k)
            {
                sum[k] = a[k] + b[k];
                difference[k] = a[k] - b[k];
                product[k] = a[k] * b[k];
                quotient[k] = a[k] / b[k];
            }

            EXPECT_TRUE (sameBits (lanesOf (make (a) + make (b)), sum));
            EXPECT_TRUE (sameBits (lanesOf (make (a) - make (b)), difference));
            EXPECT_TRUE (sameBits (lanesOf (make (a) * make (b)), product));
            EXPECT_TRUE (sameBits (lanesOf (make (a) / make (b)), quotient));
        }
    }
}

TEST (Simd, MasksHaveAllBitsSetAndCombineBitwise)
{
    for (const auto& a : samples)
    {
        // A NaN is not at least 1 in magnitude.
        const auto reached = make (a).reachesOne();
        EXPECT_TRUE (sameBits (lanesOf (reached),
                               eachLane (a, [] (float x) { return std::abs (x) >= 1.0f ? allBitsSet : 0.0f; })));

        // Set lanes are the sign bits, as a movemask reads them.
        const auto anySign = std::any_of (a.begin(), a.end(), [] (float x) { return std::signbit (x); });
        // Because the sign bit is read, -0.0 and -NaN count as set lanes, so the first sample, {
        // 0, -0, 1, -1 }, gives true.
        EXPECT_EQ (make (a).anyLaneSet(), anySign);
        EXPECT_EQ (reached.anyLaneSet(),
                   std::any_of (a.begin(), a.end(), [] (float x) { return std::abs (x) >= 1.0f; }));

        // Loud lanes: a NaN is never below a limit. Limits on both sides of the edge values.
        for (const auto limit : { VH::smallestNormal, 1.0f, 2147483648.0f, infinity })
        {
            const auto below = [limit] (float x) { return std::abs (x) < limit; };
            // The mask is the complement of below, so NaN lanes and lanes at or above the limit
            // are set.
            EXPECT_TRUE (sameBits (lanesOf (make (a).magnitudeNotBelow (Float4::splat (limit))),
                                   eachLane (a, [&] (float x) { return below (x) ? 0.0f : allBitsSet; })));
            // Only lanes 0 and 1 are looked at.
            EXPECT_EQ (make (a).pairIsBelow (limit), below (a[0]) && below (a[1])) << limit;
        }

        // -0.0 == 0.0, so the first sample counts as a zero pair.
        EXPECT_EQ (make (a).pairIsZero(), a[0] == 0.0f && a[1] == 0.0f);

        for (const auto& b : samples)
        {
            Lanes either;
            for (size_t k = 0; k < 4; ++k)
                either[k] = fromBits (bitsOf (a[k]) | bitsOf (b[k]));

            EXPECT_TRUE (sameBits (lanesOf (make (a) | make (b)), either));
        }
    }

    EXPECT_FALSE (Float4::splat (0.0f).anyLaneSet());
    // A mask ORed into zeros leaves its set lanes set.
    EXPECT_TRUE ((Float4::splat (0.0f) | Float4::splat (2.0f).reachesOne()).anyLaneSet());
}

TEST (Simd, NonFiniteValuesAreZeroedOrClampedAsSseDoes)
{
    constexpr auto limit = 1.0e6f;

    for (const auto& a : samples)
    {
        // Infinities and NaN become +0, while -0.0 and denormals pass through unchanged.
        EXPECT_TRUE (sameBits (lanesOf (make (a).finiteOrZero()),
                               eachLane (a, [] (float x) { return std::isfinite (x) ? x : 0.0f; })));

        // Maximum, then minimum, each returning its second operand when the first is NaN.
        EXPECT_TRUE (
            sameBits (lanesOf (make (a).clampedTo (limit)), eachLane (a,
                                                                      [] (float x)
                                                                      {
                                                                          // With NaN the first comparison fails, so NaN
                                                                          // becomes -limit and stays there: NaN clamps to
                                                                          // -1.0e6, and infinity clamps to 1.0e6.
                                                                          const auto atLeast = x > -limit ? x : -limit;
                                                                          return atLeast < limit ? atLeast : limit;
                                                                      })));

        // Zero is not counted as a denormal, so the first sample gives false.
        const auto denormalIn = [] (float x) { return x != 0.0f && std::abs (x) < VH::smallestNormal; };
        EXPECT_EQ (make (a).pairHasDenormal(), denormalIn (a[0]) || denormalIn (a[1]));
        EXPECT_EQ (make (a).pairIsFinite(), std::isfinite (a[0]) && std::isfinite (a[1]));
    }
}

TEST (Simd, PickChoosesPerLaneWhereTheValueReachesTheThreshold)
{
    const auto ifAtLeast = Float4::splat (10.0f);
    const auto ifBelow = Float4::splat (-10.0f);

    for (const auto& a : samples)
        for (const auto& b : samples)
        {
            Lanes expected;
            for (size_t k = 0; k < 4; ++k)
                expected[k] = a[k] >= b[k] ? 10.0f : -10.0f;

            // A NaN on either side fails >=, so that lane takes -10; -0.0 >= 0.0 holds, so that
            // lane takes 10.
            EXPECT_TRUE (sameBits (lanesOf (Float4::pickAtLeast (make (a), make (b), ifAtLeast, ifBelow)), expected));
        }
}

TEST (Simd, ConversionsTruncateTowardZeroAndRoundToNearest)
{
    for (const auto& a : samples)
    {
        // Outside the int range, and for NaN, the lowest int, as cvttps2dq gives.
        const auto truncated = lanesOf (make (a).truncate());
        for (size_t k = 0; k < 4; ++k)
        {
            const auto inRange = a[k] >= -2147483648.0f && a[k] < 2147483648.0f;
            // 2147483520 truncates to itself. 2147483648, -2147483904 and 3.0e9 give the lowest
            // int, and so does -2147483648, which is in range and equals it.
            EXPECT_EQ (truncated[k], inRange ? static_cast<int> (a[k]) : std::numeric_limits<int>::min()) << a[k];
        }
    }

    // 16777217 and -16777219 need 25 bits, so they round to nearest even, giving 16777216 and
    // -16777220. The highest int rounds up to 2147483648.
    const std::array<int, 4> ints { 16777217, -16777219, std::numeric_limits<int>::max(), 0 };
    const auto converted = lanesOf (Float4::fromInts (Int4::load (ints.data())));
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ (bitsOf (converted[k]), bitsOf (static_cast<float> (ints[k]))) << ints[k];
}

TEST (Simd, IntegerLanesWrapAroundAndCompareSigned)
{
    constexpr auto highest = std::numeric_limits<int>::max();
    constexpr auto lowest = std::numeric_limits<int>::min();
    const std::array<int, 4> a { highest, lowest, -1, 0x0f0f0f0f };
    const std::array<int, 4> b { 1, 1, 0x7ffffff0, 0x00ff00ff };
    const auto x = Int4::load (a.data());
    const auto y = Int4::load (b.data());

    // Adding 1 to the highest int wraps to the lowest, and subtracting 1 from the lowest wraps to
    // the highest.
    EXPECT_EQ (lanesOf (x + y), (std::array<int, 4> { lowest, lowest + 1, 0x7fffffef, 0x0f0f0f0f + 0x00ff00ff }));
    EXPECT_EQ (lanesOf (x - y), (std::array<int, 4> { highest - 1, highest, -0x7ffffff1, 0x0f0f0f0f - 0x00ff00ff }));
    EXPECT_EQ (lanesOf (x & y), (std::array<int, 4> { 1, 0, 0x7ffffff0, 0x000f000f }));
    EXPECT_EQ (lanesOf (Int4::splat (-5)), (std::array<int, 4> { -5, -5, -5, -5 }));

    // A signed comparison, strictly below.
    const std::array<int, 4> values { lowest, -1, 7, highest };
    const std::array<int, 4> limits { lowest + 1, 0, 7, lowest };
    // Lane 3 shows the comparison is signed: the highest int is not below the lowest, though as
    // unsigned bits it would be.
    EXPECT_EQ (lanesOf (Int4::pickBelow (Int4::load (values.data()), Int4::load (limits.data()), Int4::splat (1),
                                         Int4::splat (2))),
               (std::array<int, 4> { 1, 1, 2, 2 }));
}

TEST (Simd, LanesMoveWhereTheShufflesSay)
{
    const Lanes a { 1.0f, 2.0f, 3.0f, 4.0f };
    const Lanes b { 5.0f, 6.0f, 7.0f, 8.0f };

    // interleaveLow alternates the low halves of a and b, while lowPairs and highPairs join their
    // matching halves.
    EXPECT_TRUE (sameBits (lanesOf (Float4::interleaveLow (make (a), make (b))), { 1.0f, 5.0f, 2.0f, 6.0f }));
    EXPECT_TRUE (sameBits (lanesOf (Float4::lowPairs (make (a), make (b))), { 1.0f, 2.0f, 5.0f, 6.0f }));
    EXPECT_TRUE (sameBits (lanesOf (Float4::highPairs (make (a), make (b))), { 3.0f, 4.0f, 7.0f, 8.0f }));
    EXPECT_TRUE (sameBits (lanesOf (make (a).swappedPairs()), { 2.0f, 1.0f, 4.0f, 3.0f }));
    EXPECT_TRUE (sameBits (lanesOf (Float4::splat (-0.0f)), { -0.0f, -0.0f, -0.0f, -0.0f }));
    EXPECT_EQ (make (a).first(), 1.0f);
    EXPECT_EQ (make (a).second(), 2.0f);
}

TEST (Simd, PairsAreLoadedAndStoredAtAnyFloatAlignment)
{
    // Pairs sit at every float offset of the delay memories, so half of them are not 8-byte aligned.
    alignas (16) std::array<float, 8> memory { 1.5f, -2.5f, nan, -0.0f, denormal, 7.0f, 8.0f, 9.0f };

    // Offsets run from 0 to 6; with the array 16-byte aligned, odd offsets sit 4 bytes off an
    // 8-byte boundary.
    for (size_t offset = 0; offset + 2 <= memory.size(); ++offset)
    {
        // loadPair fills lanes 2 and 3 with zeros.
        const auto pair = Float4::loadPair (memory.data() + offset);
        EXPECT_TRUE (sameBits (lanesOf (pair), { memory[offset], memory[offset + 1], 0.0f, 0.0f })) << offset;

        auto target = memory;
        // storePair writes only two floats; the loop checks that every neighbour keeps its value,
        // with NaN and -0.0 compared by bits.
        Float4::load (std::array<float, 4> { 11.0f, 12.0f, 13.0f, 14.0f }.data()).storePair (target.data() + offset);
        for (size_t k = 0; k < target.size(); ++k)
        {
            const auto expected = k == offset ? 11.0f : k == offset + 1 ? 12.0f : memory[k];
            EXPECT_EQ (bitsOf (target[k]), bitsOf (expected)) << "offset " << offset << ", float " << k;
        }

        std::array<float, 8> converted {};
        const std::array<double, 2> doubles { 0.1, -1.0e-50 };
        // -1.0e-50 is too small for a float and becomes -0.0, keeping its sign.
        Double2::load (doubles.data()).storeAsFloats (converted.data() + offset);
        EXPECT_EQ (bitsOf (converted[offset]), bitsOf (static_cast<float> (doubles[0]))) << offset;
        EXPECT_EQ (bitsOf (converted[offset + 1]), bitsOf (-0.0f)) << offset;
    }

    EXPECT_TRUE (sameBits (lanesOf (VH::makePair (3.0f, -4.0f)), { 3.0f, -4.0f, 0.0f, 0.0f }));
}

TEST (Simd, DoublePairsCompareAndRoundAsFloatsDo)
{
    const std::array<double, 2> rows[] { { 1.0, -0.5 }, { -1.0000001, 0.9999999999 }, { 0.0, -2.0 } };
    const int reachedBits[] { 1, 1, 2 };

    for (size_t row = 0; row < std::size (rows); ++row)
    {
        const auto pair = Double2::load (rows[row].data());
        // reachesOne returns a bitmask with bit k set for lane k, so { 0, -2 } gives 2; a NaN lane
        // never sets its bit.
        EXPECT_EQ (pair.reachesOne(), reachedBits[row]) << row;

        std::array<double, 2> stored {};
        (pair * Double2::load (rows[0].data()) - pair).store (stored.data());
        EXPECT_EQ (stored[0], rows[row][0] * rows[0][0] - rows[row][0]) << row;
        EXPECT_EQ (stored[1], rows[row][1] * rows[0][1] - rows[row][1]) << row;
    }

    const std::array<double, 2> nanPair { std::numeric_limits<double>::quiet_NaN(), 1.0 };
    EXPECT_EQ (Double2::load (nanPair.data()).reachesOne(), 2);

    // toFloats puts the first pair in lanes 0 and 1 and the second pair in lanes 2 and 3.
    const auto floats = Double2::toFloats (Double2::load (rows[1].data()), Double2::load (rows[2].data()));
    EXPECT_TRUE (sameBits (lanesOf (floats), { static_cast<float> (rows[1][0]), static_cast<float> (rows[1][1]),
                                               static_cast<float> (rows[2][0]), static_cast<float> (rows[2][1]) }));
}
} // namespace
