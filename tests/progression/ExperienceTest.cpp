// Experience levels from XP: the two counting styles, level-ups one at a time, the top row.
#include "progression/Experience.h"

#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace {

using ZDGameplay::ExpData;
using ZDGameplay::Experience;

// Rewards count up from 10 by row, so a reward tells which row it came from: 11 is row 1.
std::shared_ptr<ExpData> Table(std::vector<int> targets) {
    auto data = std::make_shared<ExpData>();
    int reward = 10;
    for (int target : targets) data->levelData.push_back({target, reward++});
    return data;
}

// An Experience on an object of its own, with the table set before it is created.
class ExperienceWorld {
public:
    Experience& Make(std::shared_ptr<ExpData> table, bool accumulative) {
        engine::SceneObject& object = m_test.World().CreateObject("Experience");
        // The object stays inactive while the table and the counting style are set, so that the
        // component does not start up without them.
        object.SetActive(false);
        Experience* xp = object.AddComponent<Experience>();
        xp->SetXPData(std::move(table));
        xp->SetAccumulative(accumulative);
        object.SetActive(true);
        return *xp;
    }
    testsupport::LogCapture& Log() { return m_test.Log(); }

private:
    testsupport::TestWorld m_test;
};

// One grant and the state expected right after it; the grants of a case build on each other.
struct Grant {
    int xp;
    bool levelUp;
    int level, currentXP;
    float progress;
};

// Accumulative XP keeps its total and measures progress between the last target and the next: 260
// at level 1 is 160 of 150, so progress may exceed 1. Per level, the target is subtracted: 400
// leaves 300, and the next grant takes 250 more and leaves 50. A grant raises the level by one at
// most, so a grant of 0 can collect a level already earned. On the top row XP is held at its
// target, 500.
TEST(ExperienceTest, GrantsInBothCountingStyles) {
    struct Case {
        const char* name;
        bool accumulative;
        std::vector<Grant> grants;
    } cases[] = {
        {"accumulative: one level, progress within the next span", true, {{120, true, 1, 120, 20.0f / 150.0f}}},
        {"per level: the surplus carries over", false, {{120, true, 1, 20, 20.0f / 250.0f}}},
        {"accumulative: below the target", true, {{99, false, 0, 99, 0.99f}, {1, true, 1, 100, 0}}},
        {"accumulative: one level per grant, however much XP",
         true,
         {{1000, true, 1, 1000, 900.0f / 150.0f}, {0, true, 2, 500, 1}, {0, false, 2, 500, 1}}},
        {"per level: one level per grant",
         false,
         {{400, true, 1, 300, 300.0f / 250.0f}, {0, true, 2, 50, 0.1f}, {40, false, 2, 90, 0.18f}}},
        {"the top row fills up and stops", true, {{260, true, 1, 260, 160.0f / 150.0f}, {0, true, 2, 260, 0.04f},
                                                   {1000, false, 2, 500, 1}, {5, false, 2, 500, 1}}},
        {"per level: the top row fills up and stops", false,
         {{100, true, 1, 0, 0}, {250, true, 2, 0, 0}, {499, false, 2, 499, 0.998f}, {5, false, 2, 500, 1}}},
    };
    for (const Case& c : cases) {
        ExperienceWorld world;
        Experience& xp = world.Make(Table({100, 250, 500}), c.accumulative);
        EXPECT_EQ(xp.Level(), 0);
        // This is the number of rows; the highest level reached is one less, 2.
        EXPECT_EQ(xp.MaxLevel(), 3);
        for (size_t i = 0; i < c.grants.size(); ++i) {
            const Grant& g = c.grants[i];
            EXPECT_EQ(xp.GiveXP(g.xp), g.levelUp) << c.name << ", grant " << i;
            EXPECT_EQ(xp.Level(), g.level) << c.name << ", grant " << i;
            EXPECT_EQ(xp.CurrentXP(), g.currentXP) << c.name << ", grant " << i;
            EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), g.progress) << c.name << ", grant " << i;
        }
    }
}

TEST(ExperienceTest, InitStartsAtARowWithItsTargetsAndReward) {
    ExperienceWorld world;
    Experience& xp = world.Make(Table({100, 250, 500}), true);
    // Row 1 spans 100 to 250, so 175 lies halfway: 75 of 150.
    xp.Init(1, 175);
    EXPECT_EQ(xp.LastXPTarget(), 100);
    EXPECT_EQ(xp.CurrentXPTarget(), 250);
    EXPECT_FLOAT_EQ(xp.CurrentXPNormalized(), 0.5f);
    EXPECT_EQ(xp.GetReward(-7), 11);  // the current row's, whatever the argument
    // Valid rows are 0 to 2; 3 is the first beyond the table.
    EXPECT_THROW(xp.Init(3, 0), std::out_of_range);
    EXPECT_THROW(xp.Init(-1, 0), std::out_of_range);
}

// 1000 XP would pass the first target of the tables used above, so the false result comes from the
// missing table. The grant is refused without a throw.
TEST(ExperienceTest, WithoutATableNothingLevelsAndTheErrorNamesTheField) {
    ExperienceWorld world;
    Experience& xp = world.Make(nullptr, true);
    EXPECT_FALSE(xp.GiveXP(1000));
    EXPECT_EQ(xp.Level(), 0);
    EXPECT_TRUE(world.Log().Has(engine::LogLevel::Error, "m_xpData is missing"));
}

}  // namespace
