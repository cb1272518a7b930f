#include "core/Utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace coretest {
namespace {

using ZDCore::Utils::TimeUtils;

TEST(TimeUtilsTest, EpochTimesAreUtcSince1970) {
    int64_t before = static_cast<int64_t>(std::time(nullptr));  // seconds since the epoch, UTC
    int64_t mills = TimeUtils::GetEpochTimeMills();
    int64_t seconds = TimeUtils::GetEpochTimeSeconds();
    int64_t after = static_cast<int64_t>(std::time(nullptr));
    EXPECT_GE(mills, before * 1000);
    EXPECT_LT(mills, (after + 1) * 1000);
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);
    EXPECT_GT(seconds, 1700000000);  // after November 2023: not a monotonic clock's count
}

TEST(TimeUtilsTest, TheCurrentWorldsWallClockAnswersOnceSet) {
    constexpr int64_t T = 1'700'000'000'000;
    testsupport::TestWorld test({.engineTypes = false});
    engine::World& world = test.World();
    world.GetTime().Wall().Set(T + 999);
    EXPECT_EQ(TimeUtils::GetEpochTimeMills(), T + 999);
    EXPECT_EQ(TimeUtils::GetEpochTimeSeconds(), T / 1000);
    world.RunFrames(6);  // 0.1 s
    EXPECT_EQ(TimeUtils::GetEpochTimeMills(), T + 1099);
}

}  // namespace
}  // namespace coretest
