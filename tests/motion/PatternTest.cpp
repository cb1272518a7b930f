// A pattern's sequence: left-over time handed on (or skipping a movement), ping-pong order, a
// start offset, playing on during a run, and patterns that cannot settle.
#include "motion/Pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionTestWorld.h"
#include "motion/PatternMovement.h"
#include "support/CasePrinting.h"

namespace motiontest {
namespace {

using ZDGameplay::Pattern;
using ZDGameplay::PatternMovement;

class PatternTest : public MotionTest {
protected:
    // One object with a Pattern of `patternFields` and a DELAY movement per duration.
    Pattern& MakePattern(const std::vector<float>& durations, const std::string& patternFields = "") {
        std::string components = R"([{"type": "Pattern")" + (patternFields.empty() ? "" : ", " + patternFields) + "}";
        for (float d : durations)
            components += R"(, {"type": "PatternMovement", "m_type": "DELAY", "m_loops": 3, "m_playAtStart": true, "m_duration": )" +
                          std::to_string(d) + R"(, "m_curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}})";
        Pattern& pattern = *Make(R"({"name": "Sequence", "components": )" + components + "]}").GetComponent<Pattern>();
        for (const auto& m : pattern.Movements()) m_movements.push_back(m.Get());
        return pattern;
    }
    // The running movement: its index, "R" when it runs in reverse, "-" for none.
    std::string Running() const {
        std::string out;
        for (size_t i = 0; i < m_movements.size(); ++i)
            if (m_movements[i]->IsActive()) out += std::to_string(i) + (m_movements[i]->InternalReversed() ? "R" : "");
        return out.empty() ? "-" : out;
    }

    std::vector<PatternMovement*> m_movements;
};

TEST_F(PatternTest, TheMovementsOfAPatternAreDrivenByItAlone) {
    MakePattern({1, 1});
    for (PatternMovement* m : m_movements) {
        EXPECT_EQ(m->Loops(), 0);
        EXPECT_FALSE(m->PlayAtStart());
    }
}

TEST_F(PatternTest, AnOvershootStartsTheNextMovementWithThatTimeElapsed) {
    MakePattern({1, 2, 5});
    World().Tick(0.275f);  // the first frame starts movement 0
    EXPECT_EQ(Running(), "0");
    World().RunFrames(3, 0.275f);  // 0.825 of 1 s
    EXPECT_EQ(Running(), "0");
    World().Tick(0.275f);  // 1.1: movement 0 ends 0.1 s over; movement 1 starts with it
    EXPECT_EQ(Running(), "1");
    EXPECT_NEAR(m_movements[1]->Timer(), 0.1f, 1e-5f);
    World().Tick(0.275f);  // ... and its own time only from the next frame on
    EXPECT_NEAR(m_movements[1]->Timer(), 0.375f, 1e-5f);
}

TEST_F(PatternTest, ALeftOverLongerThanTheNextMovementSkipsIt) {
    // Twelve times the speed: a frame of a third of a second is 4 s of the pattern, so the first
    // movement (1 s) leaves 3 s over, the second (2 s) is skipped and the third starts 1 s in.
    MakePattern({1, 2, 5}, R"("m_speedMultiplier": 12)");
    World().Tick(1.0f / 3);
    World().Tick(1.0f / 3);
    EXPECT_EQ(Running(), "2");
    EXPECT_NEAR(m_movements[2]->Timer(), 1.0f, 1e-4f);
}

TEST_F(PatternTest, AStartOffsetSkipsIntoTheSequence) {
    MakePattern({1, 2, 5}, R"("m_timeOffset": 3.5)");
    World().Tick(0.25f);
    EXPECT_EQ(Running(), "2");
    EXPECT_NEAR(m_movements[2]->Timer(), 0.5f, 1e-5f);
}

struct OrderCase {
    const char* name;
    std::string fields;
    std::vector<std::string> order;
};
using testsupport::PrintTo;  // rows print their name in listings
class PatternOrderTest : public PatternTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PatternOrderTest, RunsItsMovementsInOrder) {
    const OrderCase& c = GetParam();
    MakePattern({1, 1, 1}, c.fields);
    std::vector<std::string> order;
    World().Tick(0.25f);
    for (size_t i = 0; i < c.order.size(); ++i) {
        order.push_back(Running());
        for (int f = 0; f < 4; ++f) World().Tick(0.25f);
    }
    EXPECT_EQ(order, c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PatternOrderTest,
    ::testing::Values(OrderCase{"StartsOver", "", {"0", "1", "2", "0", "1"}},
                      // Each end movement runs twice in a row, the second time in reverse.
                      OrderCase{"PingPong", R"("m_pingpong": true)", {"0", "1", "2", "2R", "1R", "0R", "0", "1"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(PatternTest, PlayPatternStartsTheNextWhileTheCurrentGoesOn) {
    Pattern& pattern = MakePattern({1, 1, 1});
    World().Tick(0.25f);
    World().Tick(0.25f);
    pattern.PlayPattern();
    EXPECT_EQ(Running(), "01");
    EXPECT_EQ(pattern.Current(), 1);
    pattern.StopPattern();  // the current one only
    EXPECT_EQ(Running(), "0");
}

TEST_F(PatternTest, PatternsThatCannotRunAreReported) {
    MakePattern({0, 0}, R"("m_timeOffset": 1)");
    World().Tick(0.25f);
    EXPECT_EQ(Running(), "-");
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_NE(m_problems[0].find("no movement takes the left-over time"), std::string::npos) << m_problems[0];
    m_problems.clear();
    Make(R"({"name": "Empty", "components": [{"type": "Pattern"}]})");
    World().Tick(0.25f);
    ASSERT_EQ(m_problems.size(), 1u);
    EXPECT_NE(m_problems[0].find("no PatternMovement @Empty"), std::string::npos) << m_problems[0];
}

}  // namespace
}  // namespace motiontest
