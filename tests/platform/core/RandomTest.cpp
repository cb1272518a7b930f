// The shared random source: reproducible draws per seed, range bounds, points in the unit sphere.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace engine {
namespace {

// One mixed sequence of every kind of draw.
std::vector<float> Draws(Random& r) {
    // Draws share one generator state, so a kind of draw that used up a different amount of it
    // would shift the values after it. The integers are small enough for a float to hold exactly.
    std::vector<float> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(static_cast<float>(r.Range(-1000, 1000)));
        out.push_back(r.Value());
        out.push_back(r.Range(-3.0f, 7.0f));
        Vector3 p = r.InsideUnitSphere();
        out.insert(out.end(), {p.x, p.y, p.z});
    }
    return out;
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    Random a(1234), b(1234), c(1235);
    std::vector<float> first = Draws(a);
    EXPECT_EQ(first, Draws(b));
    EXPECT_NE(first, Draws(c));
    // The generator has already made 50 rounds of draws here, so Reseed must restore the whole
    // starting state, not merely store the number.
    a.Reseed(1234);
    EXPECT_EQ(a.Seed(), 1234u);
    EXPECT_EQ(Draws(a), first);
}

// Computed once with seed 42 and kept: a change here changes every seeded run of the game.
TEST(RandomTest, SeedFortyTwoDrawsArePinned) {
    // The order of the calls below is part of the pinned result, since each draw starts where the
    // previous one left the generator. The integer after the sphere point also pins how much that
    // point used up.
    Random r(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(0, 100));
    EXPECT_EQ(ints, (std::vector<int>{37, 79, 95, 18, 73, 77}));
    EXPECT_FLOAT_EQ(r.Value(), 0.598658502f);
    EXPECT_FLOAT_EQ(r.Value(), 0.596850157f);
    EXPECT_FLOAT_EQ(r.Value(), 0.156018645f);
    EXPECT_FLOAT_EQ(r.Value(), 0.445832759f);
    EXPECT_FLOAT_EQ(r.Range(-5.0f, 5.0f), -3.44005489f);
    EXPECT_FLOAT_EQ(r.Range(-5.0f, 5.0f), -4.00025082f);
    EXPECT_FLOAT_EQ(r.Range(-5.0f, 5.0f), -4.4191637f);
    Vector3 p = r.InsideUnitSphere();
    EXPECT_FLOAT_EQ(p.x, -0.0815021992f);
    EXPECT_FLOAT_EQ(p.y, 0.732352257f);
    EXPECT_FLOAT_EQ(p.z, -0.332582772f);
    EXPECT_EQ(r.Range(-1000, 1000), 202);
}

TEST(RandomTest, TheWorldsSourceStartsFromItsSeed) {
    testsupport::TestWorld test({.engineTypes = false, .seed = 42});
    World& world = test.World();
    Random expected(42);
    // The first comparison holds only if nothing has drawn from the World's source since it was
    // seeded. With about a million possible values, 20 matches in a row are no accident.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(world.GetRandom().Range(0, 1 << 20), expected.Range(0, 1 << 20));
    world.GetRandom().Reseed(7);
    expected.Reseed(7);
    EXPECT_EQ(Draws(world.GetRandom()), Draws(expected));
}

struct IntRange {
    int min, max;
};
void PrintTo(const IntRange& range, std::ostream* os) { *os << "[" << range.min << ", " << range.max << ")"; }

class RandomIntRangeTest : public ::testing::TestWithParam<IntRange> {};

TEST_P(RandomIntRangeTest, TheUpperBoundIsExcludedAndEveryOtherValueComes) {
    const IntRange c = GetParam();
    Random r(99);
    std::set<int> seen;
    // The widest range has 47 values, so each comes about 106 times on average. The fixed seed
    // makes the outcome the same on each run.
    for (int i = 0; i < 5000; ++i) {
        int v = r.Range(c.min, c.max);
        ASSERT_GE(v, c.min);
        ASSERT_LT(v, c.max);
        seen.insert(v);
    }
    // With both bounds asserted in the loop, a full count means that no value was left out: [-3,
    // 2) must give 5 distinct numbers.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
}

INSTANTIATE_TEST_SUITE_P(Ranges, RandomIntRangeTest,
                         ::testing::Values(IntRange{0, 1}, IntRange{0, 2}, IntRange{0, 3}, IntRange{-3, 2}, IntRange{5, 12},
                                           IntRange{-10, -7}, IntRange{0, 47}));

TEST(RandomTest, AnEmptyIntegerRangeAnswersItsLowerBound) {
    Random r(1);
    EXPECT_EQ(r.Range(5, 5), 5);
    // Reversed integer bounds are not swapped: the first argument comes back. The float overload
    // differs and draws between the two bounds in either order.
    EXPECT_EQ(r.Range(5, 2), 5);
    // The width of this range, 2^32 - 1, does not fit in an int, so computing it as max - min in
    // int would overflow.
    int wide = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST(RandomTest, FloatRangesStayWithinTheirInclusiveBounds) {
    Random r(3);
    // Both start beyond the opposite end of the range, so the first draw replaces them.
    float lowest = 10, highest = -10;
    for (int i = 0; i < 20000; ++i) {
        float v = r.Range(-2.0f, 3.0f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 3.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        float reversed = r.Range(1.0f, 0.5f);
        ASSERT_GE(reversed, 0.5f);
        ASSERT_LE(reversed, 1.0f);
    }
    // Spread over the whole range, not a corner of it.
    EXPECT_LT(lowest, -1.99f);
    EXPECT_GT(highest, 2.99f);
    EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
}

TEST(RandomTest, PointsInsideTheUnitSphereFillIt) {
    Random r(8);
    Vector3 sum;
    int outerShell = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Vector3 p = r.InsideUnitSphere();
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
        sum += p;
        outerShell += p.Magnitude() > 0.9f;
    }
    Vector3 mean = sum / static_cast<float>(n);
    // The coordinates of a uniform ball have a standard deviation of about 0.45, so the mean of
    // 20000 points strays by about 0.003 per axis. A larger offset means that the points lean to
    // one side.
    EXPECT_LT(mean.Magnitude(), 0.02f);
    // A uniform ball has 1 - 0.9^3 = 27% of its volume in the outer tenth of its radius.
    EXPECT_NEAR(outerShell / static_cast<double>(n), 0.271, 0.02);
}

}  // namespace
}  // namespace engine
