/*
 * Checks the integer and float helpers at the points where plain arithmetic would overflow, wrap
 * or round differently. LongPower is expected to wrap modulo 2^64, whereas the saturating
 * operations and the float conversions stop at the ends of their type. Most checks run from tables
 * of inputs and exact results.
 */
#include "progression/MathHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(MathHelperTest, LongPowerMultipliesExactlyAndWrapsAround) {
    // 2^63 wraps to the lowest value and 2^64 to 0. 3^41 is 36472996377170786403, and taking away
    // 2 x 2^64 leaves -420491770248316829. The last row has an exponent that a loop of one
    // multiplication per step could not finish in practice.
    struct Case {
        int64_t a;
        uint64_t n;
        int64_t expected;
    } cases[] = {
        {3, 4, 81}, {5, 0, 1}, {0, 0, 1}, {-2, 3, -8}, {10, 18, 1000000000000000000},
        {2, 63, std::numeric_limits<int64_t>::min()}, {2, 64, 0}, {3, 41, -420491770248316829},
        {1, std::numeric_limits<uint64_t>::max(), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(MathHelper::LongPower(c.a, c.n), c.expected) << c.a << "^" << c.n;
}

TEST(MathHelperTest, RoundingGoesToTheEvenNeighbourAndHoldsAtTheRange) {
    // Halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. NaN gives 0, and values out
    // of range give the nearest end.
    struct Case {
        float value;
        int64_t asLong;
        int32_t asInt;
    } cases[] = {
        {2.5f, 2, 2},   {3.5f, 4, 4},   {-2.5f, -2, -2}, {2.4f, 2, 2}, {2.6f, 3, 3}, {0.5f, 0, 0},
        {1e30f, std::numeric_limits<int64_t>::max(), std::numeric_limits<int32_t>::max()},
        {-1e30f, std::numeric_limits<int64_t>::min(), std::numeric_limits<int32_t>::min()},
        {std::nanf(""), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MathHelper::RoundToEvenLong(c.value), c.asLong) << c.value;
        EXPECT_EQ(MathHelper::RoundToEvenInt(c.value), c.asInt) << c.value;
    }
    EXPECT_EQ(MathHelper::TruncateToLong(-2.9f), -2);
    // 9.3e18 is just above 2^63, about 9.22e18, where a plain cast would be undefined.
    EXPECT_EQ(MathHelper::TruncateToLong(9.3e18f), std::numeric_limits<int64_t>::max());
}

TEST(MathHelperTest, SumsDifferencesAndProductsStopAtTheEndsOfTheRange) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    // In the row {0, MIN} the difference would be 2^63, one more than MAX, so it is held at MAX.
    struct Case {
        int64_t a, b;
        int64_t sum, difference, product;
    } cases[] = {
        {2, 3, 5, -1, 6},
        {MAX, 1, MAX, MAX - 1, MAX},
        {MAX, MAX, MAX, 0, MAX},
        {MIN, -1, MIN, MIN + 1, MAX},
        {MIN, 1, MIN + 1, MIN, MIN},
        {0, MIN, MIN, MAX, 0},
        {-5, MAX, MAX - 5, MIN, MIN},
        {4611686018427387904, -2, 4611686018427387902, 4611686018427387906, MIN},  // 2^62 x -2 is exactly MIN
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(MathHelper::SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(MathHelper::SaturatingSubtract(c.a, c.b), c.difference);
        EXPECT_EQ(MathHelper::SaturatingMultiply(c.a, c.b), c.product);
    }
    // The int32_t arguments choose the 32-bit version: the product is 2^32, which would wrap to 0.
    EXPECT_EQ(MathHelper::SaturatingMultiply(int32_t{65536}, int32_t{65536}), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(MathHelper::SaturatingMultiply(int32_t{-65536}, int32_t{65536}), std::numeric_limits<int32_t>::min());
}

TEST(MathHelperTest, MappingFollowsTheLineAndTheClampedOneStopsAtItsEnds) {
    EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(5, 0, 10, 0, 100), 50);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(15, 0, 10, 0, 100), 150);
    // The output range may run downwards: 2 is a fifth of the way from 100 to 0, hence 80.
    EXPECT_FLOAT_EQ(MathHelper::MapFloatUnclamped(2, 0, 10, 100, 0), 80);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(15, 0, 10, 0, 100), 100);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(-5, 0, 10, 0, 100), 0);
    EXPECT_FLOAT_EQ(MathHelper::MapFloatClamped(5, 0, 10, 0, 100), 50);
}

}  // namespace
