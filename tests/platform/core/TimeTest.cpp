// The frame clock: scaled game time, unscaled real time, and the limits on what it accepts.
#include "platform/core/Time.h"

#include <gtest/gtest.h>
#include "support/CasePrinting.h"

namespace engine {
namespace {

struct ClockCase {
    const char* name;
    float timeScale;
    float realDelta;
    float expectedDelta;      // game seconds of the frame
    float expectedRealDelta;  // real seconds of the frame
};
using testsupport::PrintTo;  // rows print their name in listings

class TimeFrameTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(TimeFrameTest, AFrameAdvancesGameTimeByTheScaledAndRealTimeByTheUnscaledDelta) {
    const ClockCase& c = GetParam();
    Time time;
    time.SetTimeScale(c.timeScale);
    // Two equal frames tell the per-frame values from the totals: the deltas must be those of one
    // frame, the clocks those of two.
    time.BeginFrame(c.realDelta);
    time.BeginFrame(c.realDelta);
    EXPECT_EQ(time.FrameCount(), 2);
    EXPECT_FLOAT_EQ(time.DeltaTime(), c.expectedDelta);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), c.expectedRealDelta);
    EXPECT_NEAR(time.GameTime(), 2.0 * c.expectedDelta, 1e-6);
    EXPECT_NEAR(time.RealTimeSinceStartup(), 2.0 * c.expectedRealDelta, 1e-6);
}

// SlowMotion gives 0.02 * 0.25 = 0.005 game seconds. A negative scale stops game time while real
// time goes on, but a negative delta counts as 0 for both. The cap of a third of a second applies
// to the real delta too, so two stalls of 5 s move the real clock by 2/3 s, not 10.
INSTANTIATE_TEST_SUITE_P(Clocks, TimeFrameTest,
                         ::testing::Values(ClockCase{"Normal", 1, 0.02f, 0.02f, 0.02f},
                                           ClockCase{"Paused", 0, 0.02f, 0, 0.02f},
                                           ClockCase{"SlowMotion", 0.25f, 0.02f, 0.005f, 0.02f},
                                           ClockCase{"NegativeScaleIsAPause", -1, 0.02f, 0, 0.02f},
                                           ClockCase{"NegativeDeltaCountsAsNone", 1, -0.5f, 0, 0},
                                           ClockCase{"StallIsCapped", 1, 5.0f, 1.0f / 3.0f, 1.0f / 3.0f}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(TimeTest, TheFixedStepRefusesNonPositiveValuesAndShowsDuringSteps) {
    Time time;
    time.SetFixedDeltaTime(0.02f);
    // Zero and negative steps are ignored and the earlier 0.02 stays in force.
    time.SetFixedDeltaTime(0);
    time.SetFixedDeltaTime(-1);
    EXPECT_FLOAT_EQ(time.FixedDeltaTime(), 0.02f);
    time.BeginFrame(0.05f);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.05f);
    // During a fixed step DeltaTime answers with the fixed step, so code that multiplies by it
    // works in either kind of update. Clearing the flag ends this.
    time.SetInFixedStep(true);
    EXPECT_FLOAT_EQ(time.DeltaTime(), 0.02f);
    time.SetInFixedStep(false);
    // Set before the frame begins, because BeginFrame applies the limit: 0.5 is cut to 0.1, where
    // the default cap would have let a third through.
    time.SetMaximumDeltaTime(0.1f);
    time.BeginFrame(0.5f);
    EXPECT_FLOAT_EQ(time.UnscaledDeltaTime(), 0.1f);
}

}  // namespace
}  // namespace engine
