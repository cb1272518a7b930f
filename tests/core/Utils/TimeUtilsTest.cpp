#include "core/Utils/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace coretest {
namespace {

using ZDCore::Utils::TimeUtils;

TEST(TimeUtilsTest, EpochTimesAreUtcSince1970) {
    // The system clock, not std::time: time() reads the coarse clock, which can lag a few
    // milliseconds behind and put `after` in the second before the stamp.
    auto nowMs = [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    int64_t before = nowMs();
    int64_t mills = TimeUtils::GetEpochTimeMills();
    int64_t seconds = TimeUtils::GetEpochTimeSeconds();
    int64_t after = nowMs();
    EXPECT_GE(mills, before);
    EXPECT_LE(mills, after);
    EXPECT_GE(seconds, before / 1000);
    EXPECT_LE(seconds, after / 1000);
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
