/*
 * Checks how the fill of each item is stored, when it counts as earned, and what the unlock flow
 * answers. The track is tested twice: as the game runs it, switched off, and with
 * RewardsShowcaseProgress in the world, which gives an increase per level. Each test has a
 * RewardsTestWorld of its own and reaches the manager through the static Instance(), so the world
 * has to be built before that call. Fills go into the settings store under the item's client id,
 * and the last test reads them back through the world's report.
 */
#include "rewards/ProgressRewardManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/Zandrel.h"
#include "rewards/RewardsShowcaseProgress.h"
#include "rewards/RewardsTestWorld.h"

namespace rewardstest {
namespace {

using Result = ProgressRewardManager::Result;

class ProgressRewardManagerTest : public ::testing::Test {
protected:
    ProgressRewardManager& Track() { return *ProgressRewardManager::Instance(); }
    RewardsTestWorld m_test;
};

TEST_F(ProgressRewardManagerTest, TheGamesUnlockFlowAnswersPopupNotShownAtOnce) {
    m_test.Cosmetics();
    std::vector<Result> results;
    Track().TryDoUnlockFlow(5, [&](Result r) { results.push_back(r); });
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});  // once, before returning
    Track().TryDoUnlockFlow(5, nullptr);                              // no callback, no error
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(m_test.Log().Problems().empty());
}

// Where no cosmetic manager exists (the game's own scenes) the flow makes none: one made here would
// have no catalogue, and its first frame would store a first run for an empty id.
TEST_F(ProgressRewardManagerTest, WithoutACosmeticManagerTheFlowMakesNoneAndStoresNothing) {
    std::vector<Result> results;
    Track().TryDoUnlockFlow(5, [&](Result r) { results.push_back(r); });
    // A manager made by mistake would do its storing in its first frame, so frames have to run
    // before the checks below mean anything.
    m_test.Run(3);
    EXPECT_EQ(results, std::vector<Result>{Result::PopupNotShown});
    EXPECT_EQ(m_test.World().FindComponent<ZDGameplay::CosmeticManager>(true), nullptr);
    EXPECT_FALSE(ZDCore::Zandrel::HasKey("unlocked_items", ""));
    EXPECT_TRUE(m_test.Log().Problems().empty()) << m_test.Log().Problems().front();
}

TEST_F(ProgressRewardManagerTest, TheTrackIsOffInTheGame) {
    EXPECT_FALSE(Track().IsEnabled());
    for (int level : {0, 1, 5, 46, 1000}) EXPECT_EQ(Track().GetRewardIncreaseForLevel(level), 0) << level;
    EXPECT_EQ(Track().GetDefaultReward(), 0);
}

TEST_F(ProgressRewardManagerTest, AnItemIsEarnedFromAFillOfExactlyOneHundred) {
    struct Case {
        float fill;
        bool earned;
    } cases[] = {{100.0f, true}, {99.99f, false}, {0.0f, false}, {150.0f, true}, {-5.0f, false}};
    for (const Case& c : cases) {
        // The cases share one id and each fill replaces the last: 99.99 right after 100 reads as
        // not earned, so the answer follows the present fill.
        Track().SetNewProgressForClientID("A", c.fill);
        EXPECT_EQ(Track().HasProgressedEnoughToUnlock("A"), c.earned) << c.fill;
    }
    EXPECT_FALSE(Track().HasProgressedEnoughToUnlock("never filled"));
}

TEST_F(ProgressRewardManagerTest, FillsAreStoredPerItemAndDecliningEmptiesOne) {
    Track().SetNewProgressForClientID("A", 40);
    EXPECT_FLOAT_EQ(Track().GetRewardProgressFromClientID("A"), 40);
    EXPECT_FLOAT_EQ(Track().GetRewardProgressFromClientID("B"), 0);
    // Read straight from the store with the id as sub-key; under a changed key name this would
    // give the default, -1, and fills stored by earlier runs would be lost.
    EXPECT_FLOAT_EQ(ZDCore::Zandrel::GetFloat("progress_reward_current_progress", -1, "A"), 40);
    Track().UserSkippedReward("A");
    EXPECT_FLOAT_EQ(Track().GetRewardProgressFromClientID("A"), 0);
}

TEST_F(ProgressRewardManagerTest, TheFillEventsAreRaisedOnlyWhenSent) {
    int started = 0;
    std::vector<std::string> ended;
    ProgressRewardManager::ItemFillStartedEvent.Subscribe(this, [&] { ++started; });
    ProgressRewardManager::ItemFillEndedEvent.Subscribe(this, [&](const std::string& id) { ended.push_back(id); });
    Track().SetNewProgressForClientID("A", 100);
    Track().TryDoUnlockFlow(1, nullptr);
    EXPECT_EQ(started, 0);
    ProgressRewardManager::SendItemFillStartedEvent();
    ProgressRewardManager::SendItemFillEndedEvent("A");
    // The events are static and the handlers refer to locals of this test, so they must be gone
    // before it returns.
    ProgressRewardManager::ItemFillStartedEvent.UnsubscribeAll(this);
    ProgressRewardManager::ItemFillEndedEvent.UnsubscribeAll(this);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(ended, std::vector<std::string>{"A"});
}

TEST(ProgressRewardShowcaseTest, ASetUpThatRunsTheTrackAnswersItsOwnIncrease) {
    RewardsTestWorld test;
    test.World().Instantiate(*test.World().Templates().CompileText(
        R"({"name": "Track", "components": [{"type": "RewardsShowcaseProgress", "m_progressPerLevel": 35}]})", "track",
        false));
    // The component instantiated above is itself the manager that Instance() returns here, hence
    // the cast.
    ProgressRewardManager& track = *ProgressRewardManager::Instance();
    EXPECT_NE(dynamic_cast<RewardsShowcaseProgress*>(&track), nullptr);
    EXPECT_TRUE(track.IsEnabled());
    EXPECT_EQ(track.GetRewardIncreaseForLevel(3), 35);
    EXPECT_EQ(track.GetDefaultReward(), 35);
}

TEST(ProgressRewardReportTest, TheReportListsTheFillOfEachCatalogueItem) {
    RewardsTestWorld test;
    test.Cosmetics({"Cap", "Beanie"});
    ProgressRewardManager::Instance()->SetNewProgressForClientID("beanie", 70);
    // The text is compared whole: an unfilled item is listed at 0.0, and cap before beanie is the
    // catalogue's order, not the alphabet's.
    EXPECT_EQ(test.World().Report().Collect()["rewards"].dump(), R"({"cap":0.0,"beanie":70.0})");
}

}  // namespace
}  // namespace rewardstest
