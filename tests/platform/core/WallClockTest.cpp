// The wall clock behind epoch time stamps: the system clock, or a set time that moves with frames.
#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

#include "platform/core/Time.h"

namespace engine {
namespace {

constexpr int64_t T = 1'700'000'000'000;  // some day in November 2023, in milliseconds

TEST(WallClockTest, ASetClockMovesOnlyWithFramesAndAdvances) {
    Time time;
    WallClock& clock = time.Wall();
    EXPECT_FALSE(clock.IsSet());
    int64_t before = WallClock::SystemMills();
    EXPECT_GE(clock.EpochMills(), before);

    clock.Set(T);
    EXPECT_EQ(clock.EpochMills(), T);
    EXPECT_EQ(clock.EpochMills(), T);  // no time passes between frames
    for (int i = 0; i < 3600; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(clock.EpochMills(), T + 60'000);  // a minute of frames, without drift
    time.BeginFrame(5.0f);                        // a stall counts as the frame clock's longest frame
    EXPECT_EQ(clock.EpochMills(), T + 60'333);

    clock.Advance(30 * 60'000);
    EXPECT_EQ(clock.EpochMills(), T + 60'333 + 1'800'000);
    clock.Set(T - 3'600'000);  // turned back by an hour
    EXPECT_EQ(clock.EpochMills(), T - 3'600'000);

    clock.FollowSystemClock();
    EXPECT_GE(clock.EpochMills(), before);
}

TEST(WallClockTest, AdvancingAnUnsetClockStartsFromTheSystemTime) {
    WallClock clock;
    int64_t before = WallClock::SystemMills();
    clock.Advance(7'200'000);
    EXPECT_TRUE(clock.IsSet());
    EXPECT_GE(clock.EpochMills(), before + 7'200'000);
    EXPECT_LT(clock.EpochMills(), before + 7'200'000 + 60'000);
}

}  // namespace
}  // namespace engine
