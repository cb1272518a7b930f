// Scores by placement: the game's score, the run's best and the best ever, and what is announced.
#include "progression/ScoreManager.h"

#include <gtest/gtest.h>

#include <limits>

#include "progression/EconomyTestWorld.h"

namespace {

using economytest::EconomyTestWorld;
using ZDGameplay::ScoreManager;

// Exercises the score manager singleton through its public calls, each test in an economy world of
// its own that is built before the instance is fetched. Points gather in the current score until
// UpdateScores closes the game, which may raise the run's best and the stored best of the current
// placement and then returns the score to 0. The listener records what the two static events
// announce while it is alive, so creating it later in a test leaves earlier rounds out of its
// record.
struct ScoreListener {
    ScoreListener() {
        ScoreManager::ScoreChanged.Subscribe(this, &ScoreListener::Score);
        ScoreManager::PlacementChanged.Subscribe(this, &ScoreListener::Placement);
    }
    // The events are static and outlive the listener, so both subscriptions must end here or a
    // later announcement would call into a destroyed object.
    ~ScoreListener() {
        ScoreManager::ScoreChanged.Unsubscribe(this, &ScoreListener::Score);
        ScoreManager::PlacementChanged.Unsubscribe(this, &ScoreListener::Placement);
    }
    void Score(int score) { scores.push_back(score); }
    void Placement() { ++placements; }
    std::vector<int> scores;
    int placements = 0;
};

// Closing the game resets the score, so two calls with 8 are two games of 8 and not one game of
// 16.
void PlayRound(ScoreManager& manager, int points) {
    manager.AddScore(points);
    manager.UpdateScores();
}

TEST(ScoreManagerTest, AFreshInstallationStartsAtZeroOnTheDefaultPlacement) {
    EconomyTestWorld run;
    ScoreManager& manager = *ScoreManager::Instance();
    EXPECT_EQ(manager.Placement(), "Detaulf");
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(manager.BestScore(), 0);
    EXPECT_EQ(manager.BestSessionScore(), 0);
    EXPECT_EQ(manager.GetBestScore(), 0);
}

TEST(ScoreManagerTest, AGameClosedWithUpdateScoresSetsStrictlyGreaterBests) {
    EconomyTestWorld run;
    ScoreManager& manager = *ScoreManager::Instance();
    ScoreListener listener;
    manager.AddScore(5);
    manager.AddScore(3);
    manager.UpdateScores();
    // The event carries the running total and not the step: 5, then 5 + 3 = 8.
    EXPECT_EQ(listener.scores, (std::vector<int>{5, 8}));  // nothing for the reset
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(manager.BestScore(), 8);
    EXPECT_EQ(manager.BestSessionScore(), 8);
    EXPECT_EQ(run.World().Settings().GetInt("bestScoreDetaulf", -1), 8);

    // Planting 8000 behind the manager's back makes a write visible: had the second game of 8 been
    // stored again, the entry would read 8. The manager's own best stays 8 because it does not
    // read the entry again.
    run.World().Settings().SetInt("bestScoreDetaulf", 8000);  // a later equal game must not write
    PlayRound(manager, 8);
    EXPECT_EQ(run.World().Settings().GetInt("bestScoreDetaulf", -1), 8000);
    EXPECT_EQ(manager.BestScore(), 8);
}

TEST(ScoreManagerTest, EachPlacementHasItsOwnBestsAndTheRunsBestsReturnWithIt) {
    EconomyTestWorld run;
    ScoreManager& manager = *ScoreManager::Instance();
    PlayRound(manager, 8);
    ScoreListener listener;
    // These 3 points belong to a game that is never closed. The placement change drops them, which
    // is why the next round stores 12 and not 15.
    manager.AddScore(3);
    manager.ChangePlacement("Hard");
    EXPECT_EQ(listener.placements, 1);
    EXPECT_EQ(manager.Score(), 0);
    EXPECT_EQ(manager.BestSessionScore(), 0);
    PlayRound(manager, 12);
    EXPECT_EQ(run.World().Settings().GetInt("bestScoreHard", -1), 12);
    manager.ChangePlacement("Hard");  // the same: nothing
    EXPECT_EQ(listener.placements, 1);

    manager.ChangePlacement("Detaulf");
    EXPECT_EQ(listener.placements, 2);
    EXPECT_EQ(manager.Score(), 0);
    // The run's best is kept for each placement: it was 0 on arriving at Hard and is 8 again here.
    EXPECT_EQ(manager.BestSessionScore(), 8);
    EXPECT_EQ(manager.BestScore(), 8);
    EXPECT_EQ(manager.GetBestScore("Hard"), 12);
    EXPECT_EQ(manager.GetBestScore("Detaulf"), 8);
    EXPECT_EQ(manager.GetBestScore("Never played"), 0);
}

TEST(ScoreManagerTest, SetScoreAnnouncesOnlyAChangeAndAddScoreAlways) {
    EconomyTestWorld run;
    ScoreManager& manager = *ScoreManager::Instance();
    ScoreListener listener;
    // The score is already 0, so this is silent. The first 4 is announced, the second is not, and
    // adding 0 announces the unchanged 4, giving {4, 4}.
    manager.SetScore(0);
    manager.SetScore(4);
    manager.SetScore(4);
    manager.AddScore(0);
    EXPECT_EQ(listener.scores, (std::vector<int>{4, 4}));
}

TEST(ScoreManagerTest, AScoreStopsAtTheEndsOfTheIntRange) {
    EconomyTestWorld run;
    ScoreManager& manager = *ScoreManager::Instance();
    manager.AddScore(std::numeric_limits<int>::max());
    // A plain int addition would overflow here, which is undefined in C++, so the sum has to be
    // held at the limit.
    manager.AddScore(1);
    EXPECT_EQ(manager.Score(), std::numeric_limits<int>::max());
    manager.SetScore(std::numeric_limits<int>::min());
    manager.AddScore(-1);
    EXPECT_EQ(manager.Score(), std::numeric_limits<int>::min());
}

TEST(ScoreManagerTest, TheBestEverOutlastsARestartAndTheRunsBestDoesNot) {
    auto contents = std::make_shared<EconomyTestWorld::Contents>();
    {
        EconomyTestWorld first(contents);
        PlayRound(*ScoreManager::Instance(), 40);
        // The second world sees only what was flushed into the shared contents, so this must come
        // before the first world ends.
        first.Flush();
    }
    EconomyTestWorld second(contents);
    EXPECT_EQ(ScoreManager::Instance()->BestScore(), 40);
    EXPECT_EQ(ScoreManager::Instance()->BestSessionScore(), 0);
}

}  // namespace
