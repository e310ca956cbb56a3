#include <engine/SeparateRounding.h>

#include <cmath>
#include <gtest/gtest.h>

// Products whose exact value lies between two floats and sums that cancel their rounded part: fused into one
// rounding, the sum keeps what rounding the product dropped, so an FMA anywhere in the engine's build shows here.
TEST (Rounding, TheEngineRoundsEachProductBeforeAddingIt)
{
    struct Case
    {
        float a, b, c;
    };

    const Case cases[] = {
        { 1.0f + 0x1p-12f, 1.0f + 0x1p-12f, -(1.0f + 0x1p-11f) },
        { 1.0f / 3.0f, 3.0f, -1.0f },
        { 0.1f, 10.0f, -1.0f },
        { -0.1f, 10.0f, 1.0f },
    };

    for (const auto& c : cases)
    {
        volatile const auto product = c.a * c.b; // stored, so that this file's own sum cannot fuse either
        const auto separate = product + c.c;
        ASSERT_NE (std::fma (c.a, c.b, c.c), separate) << c.a << " * " << c.b << " + " << c.c;

        EXPECT_EQ (multiplyThenAdd (c.a, c.b, c.c), separate) << c.a << " * " << c.b << " + " << c.c;
    }
}
