// Granting XP through the manager: its announcements, and level and XP kept between runs.
#include "progression/ExperienceManager.h"

#include <gtest/gtest.h>

#include "progression/EconomyTestWorld.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ExperienceManager;

// The manager on an object with an accumulative Experience over the showcase's table: targets
// 100, 250, 500, 900, 1500 with rewards 10, 25, 50, 90, 150.
ExperienceManager& MakeManager(EconomyTestWorld& run, bool save) {
    // The manager works through the Experience on its own object, so both components go into one
    // template. It has to be instantiated before Instance() is asked, which would otherwise make a
    // manager alone.
    run.Instantiate(std::string(R"({"name": "Xp", "components": [
        {"type": "Experience", "m_xpData": "Data/Experience/ShowcaseLevels"},
        {"type": "ExperienceManager", "m_saveBetweenBoots": )") +
                    (save ? "true" : "false") + "}]}");
    return *ExperienceManager::Instance();
}

// Records what the manager announces. The static events are handed a raw this, so subscribing and
// unsubscribing are tied to the listener's lifetime.
struct XpListener {
    XpListener() {
        ExperienceManager::XPChanged.Subscribe(this, &XpListener::Progress);
        ExperienceManager::LevelUp.Subscribe(this, &XpListener::Level);
    }
    ~XpListener() {
        ExperienceManager::XPChanged.Unsubscribe(this, &XpListener::Progress);
        ExperienceManager::LevelUp.Unsubscribe(this, &XpListener::Level);
    }
    void Progress(float value) { progress.push_back(value); }
    void Level(int level, int reward) { levels.emplace_back(level, reward); }
    std::vector<float> progress;
    std::vector<std::pair<int, int>> levels;
};

// 120 XP passes the first target of 100 and gives level 1 with the reward 25 of the row entered,
// not the 10 of the row left. Progress counts within the span from 100 to 250: 20 of 150, then 50
// of 150 after 30 more.
TEST(ExperienceManagerTest, AGrantAnnouncesTheLevelUpWithItsRewardThenTheProgress) {
    EconomyTestWorld run;
    ExperienceManager& manager = MakeManager(run, false);
    XpListener listener;
    manager.GiveXP(120);
    manager.GiveXP(30);
    EXPECT_EQ(listener.levels, (std::vector<std::pair<int, int>>{{1, 25}}));
    ASSERT_EQ(listener.progress.size(), 2u);
    EXPECT_FLOAT_EQ(listener.progress[0], 20.0f / 150.0f);
    EXPECT_FLOAT_EQ(listener.progress[1], 50.0f / 150.0f);
    EXPECT_FALSE(run.World().Settings().HasKey("current_xp"));  // not saved between boots
    EXPECT_FALSE(run.World().Settings().HasKey("current_level"));
}

TEST(ExperienceManagerTest, SavedBetweenBootsTheLevelAndXpAreStoredAndRestored) {
    auto contents = std::make_shared<EconomyTestWorld::Contents>();
    {
        EconomyTestWorld first(contents);
        ExperienceManager& manager = MakeManager(first, true);
        manager.GiveXP(120);
        // A grant without a level-up must reach the settings too: the second run expects the total
        // of 130, not 120.
        manager.GiveXP(10);
        EXPECT_EQ(first.World().Settings().GetInt("current_xp", -1), manager.CurrentXP());
        EXPECT_EQ(first.World().Settings().GetInt("current_level", -1), 1);
        first.Flush();
    }
    EconomyTestWorld second(contents);
    ExperienceManager& manager = MakeManager(second, true);
    EXPECT_EQ(manager.Level(), 1);
    EXPECT_EQ(manager.CurrentXP(), 130);
    EXPECT_FLOAT_EQ(manager.CurrentXPNormalized(), 30.0f / 150.0f);
}

TEST(ExperienceManagerTest, AStoredLevelBeyondTheTableIsHeldToItsLastRowAndSaid) {
    EconomyTestWorld run;
    // Set before the manager is made, because it restores the stored values as it comes up. The
    // five rows are numbered 0 to 4, so 9 becomes 4.
    run.World().Settings().SetInt("current_level", 9);
    run.World().Settings().SetInt("current_xp", 300);
    ExperienceManager& manager = MakeManager(run, true);
    EXPECT_EQ(manager.Level(), 4);
    EXPECT_TRUE(run.Log().Has(engine::LogLevel::Warning, "stored \"current_level\" 9 is outside the level table"));
}

// Making the manager is enough to log the error; a grant then throws instead of being dropped
// quietly.
TEST(ExperienceManagerTest, WithoutAnExperienceOnItsObjectTheManagerSaysSoAndRefusesGrants) {
    EconomyTestWorld run;
    ExperienceManager* manager = ExperienceManager::Instance();  // made on demand, alone
    EXPECT_TRUE(run.Log().Has(engine::LogLevel::Error, "no Experience on its object"));
    EXPECT_THROW(manager->GiveXP(10), std::logic_error);
}

}  // namespace
