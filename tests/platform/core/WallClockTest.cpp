// The wall clock behind epoch time stamps: the system clock, or a set time that moves with frames.
#include "platform/core/WallClock.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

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

// A time the clock cannot take is refused, naming it, and the clock stays where it was: stamps and
// the differences between them are then always far inside their range.
TEST(WallClockTest, TimesOutsideItsRangeAreRefusedAndChangeNothing) {
    constexpr int64_t MAX = std::numeric_limits<int64_t>::max(), MIN = std::numeric_limits<int64_t>::min();
    struct Case {
        const char* name;
        bool set;  // Set, else Advance from T
        int64_t ms;
        bool taken;
    } cases[] = {
        {"the epoch", true, 0, true},
        {"the last millisecond of 9999", true, WallClock::MAX_MILLS, true},
        {"one beyond", true, WallClock::MAX_MILLS + 1, false},
        {"the 64-bit maximum", true, MAX, false},
        {"before 1970", true, -1, false},
        {"the 64-bit minimum", true, MIN, false},
        {"back to the epoch", false, -T, true},
        {"back before it", false, -T - 1, false},
        {"forward past 9999", false, WallClock::MAX_MILLS, false},
        {"by the 64-bit maximum", false, MAX, false},
        {"by the 64-bit minimum", false, MIN, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WallClock clock;
        clock.Set(T);
        try {
            if (c.set) clock.Set(c.ms);
            else clock.Advance(c.ms);
            EXPECT_TRUE(c.taken) << "taken: " << clock.EpochMills();
            EXPECT_EQ(clock.EpochMills(), c.set ? c.ms : T + c.ms);
        } catch (const std::out_of_range& e) {
            EXPECT_FALSE(c.taken) << e.what();
            EXPECT_NE(std::string(e.what()).find(std::to_string(c.ms)), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("9999-12-31"), std::string::npos) << e.what();
            EXPECT_EQ(clock.EpochMills(), T);
        }
    }
}

TEST(WallClockTest, FramesDoNotRunAPinnedClockPastItsEnd) {
    Time time;
    time.Wall().Set(WallClock::MAX_MILLS - 10);
    for (int i = 0; i < 60; ++i) time.BeginFrame(1.0f / 60.0f);
    EXPECT_EQ(time.Wall().EpochMills(), WallClock::MAX_MILLS);
}

}  // namespace
}  // namespace engine
