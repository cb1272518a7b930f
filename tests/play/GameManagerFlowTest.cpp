#include "play/GameManager.h"

#include <gtest/gtest.h>

#include "play/FlowTestWorld.h"
#include "play/Level.h"
#include "play/hazards/Ragdoll.h"
#include "level/CameraController.h"
#include "platform/camera/Camera.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "progression/GameProgressManager.h"

using ZDGameplay::GameProgressManager;

namespace {

// The point handed over lies one unit below the enemy's own position, so it moves with the enemy
// wherever the level put it.
void Kill(Ragdoll* enemy) { enemy->KillRagdoll(enemy->GetTransform().Position() + engine::Vector3(0, -1, 0), 1.0f); }

TEST(GameManagerFlowTest, StartUpShowsTheGameScreenAndBuildsTheStoredLevel) {
    FlowTestWorld t;
    t.Start();
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(t.Game().DisplayLevel(), 1);  // nothing stored yet
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 0);
    EXPECT_EQ(t.All<Ragdoll>().size(), 3u);
    EXPECT_EQ(t.Game().RagdollsInLevel().size(), 3u);
    EXPECT_EQ(t.Game().MaxGunpowder(), 4000);
    EXPECT_EQ(t.Game().SpawnedGunpowder(), 0);
    EXPECT_FALSE(t.Game().ResolvedWin());
    // The camera rig handed the main camera to the root canvas.
    EXPECT_EQ(t.Game().GetCanvas()->WorldCamera(), &engine::Camera::Main()->GetSceneObject());
    EXPECT_TRUE(t.Problems().empty()) << t.Problems().front();
}

TEST(GameManagerFlowTest, TheLastEnemyToFallWinsAndTheScreenFollowsOneSecondLater) {
    FlowTestWorld t;
    t.Start();
    auto enemies = t.All<Ragdoll>();
    // The enemies fall out of creation order, so the win has to depend on how many are left and
    // not on which one falls last.
    Kill(enemies[0]);
    Kill(enemies[2]);
    EXPECT_TRUE(t.Events("LevelComplete").empty());
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    Kill(enemies[1]);
    // The event, the progress and the stored count are checked before a frame runs: just the
    // screen waits for the delay.
    EXPECT_EQ(t.Events("LevelComplete").size(), 1u);  // at once
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    EXPECT_EQ(t.Game().DisplayLevel(), 2);
    EXPECT_EQ(t.World().Settings().GetInt("DisplayLevel"), 2);
    EXPECT_TRUE(t.Game().ResolvedWin());

    // A frame is 1/60 s here, so 59 frames are 0.983 s, one frame short of the delay.
    t.Frames(59);
    EXPECT_EQ(t.TopScreen(), "GameScreen");
    t.Frames(1);  // 1.0 s of game time
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"LevelCompleteScreen"});
}

TEST(GameManagerFlowTest, AWinIsOnTheDeviceAtOnceWithoutAPauseOrAQuit) {
    auto contents = std::make_shared<TestStore::Contents>();
    {
        // The inner scope ends this world before the next one opens the same contents. The checks
        // on the contents stand inside it, so nothing that teardown might write can make them
        // pass.
        FlowTestWorld t(contents);
        t.Start();
        for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
        // Nothing else flushes: this is what a kill or a power cut from here on leaves.
        EXPECT_EQ(std::get<int>(contents->at("DisplayLevel")), 2);
        EXPECT_TRUE(contents->count("BUCKET_GAMEPLAYSUBMODULE"));
    }
    FlowTestWorld next(contents);
    next.Start();
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(GameProgressManager::CurrentStage(), 0);
    EXPECT_EQ(next.Game().DisplayLevel(), 2);
}

struct StoredDisplayLevelCase {
    const char* name;
    engine::SettingValue stored;
    int shown;
    bool reported;  // an error line names the key and where the entry as stored is kept
};

// Whatever the stored display level holds, a win stores the next count, so that it never stops
// following the player's progress.
TEST(GameManagerFlowTest, AStoredDisplayLevelOfAnotherTypeIsReadOrShownFromASafeCountAndEveryWinIsSaved) {
    const StoredDisplayLevelCase cases[] = {
        {"int", 5, 5, false},
        {"decimal text", std::string("5"), 5, false},
        {"whole float", 5.0f, 5, false},
        {"a fraction", 2.5f, 2, true},
        {"a fraction in text", std::string("2.5"), 2, true},
        {"below 1", 0, 1, true},
        {"words", std::string("five"), 1, true},
        {"beyond the int range", std::string("2147483648"), 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto contents = std::make_shared<TestStore::Contents>();
        (*contents)["DisplayLevel"] = c.stored;
        FlowTestWorld t(contents);
        t.Start();
        EXPECT_EQ(t.Game().DisplayLevel(), c.shown);
        std::vector<std::string> problems = t.Problems();
        ASSERT_EQ(problems.size(), c.reported ? 1u : 0u);
        if (c.reported) {
            EXPECT_NE(problems[0].find("the stored \"DisplayLevel\" holds"), std::string::npos) << problems[0];
            EXPECT_NE(problems[0].find("the entry as stored is kept as memory"), std::string::npos) << problems[0];
        }
        for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
        EXPECT_EQ(contents->at("DisplayLevel"), engine::SettingValue(c.shown + 1));
    }
}

TEST(GameManagerFlowTest, TheWinDelayRunsInGameTime) {
    FlowTestWorld t;
    t.Start();
    // At half speed a frame adds 1/120 s of game time. A delay that ignored the scale would be
    // over after 60 frames, and the check at frame 100 would already find the level-complete
    // screen.
    t.World().GetTime().SetTimeScale(0.5f);
    for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
    // 100 frames at half speed are 0.83 s of game time, 120 are the full second.
    EXPECT_EQ(t.TopScreensAfterFrames({100, 20}), (std::vector<std::string>{"GameScreen", "LevelCompleteScreen"}));
}

TEST(GameManagerFlowTest, AWinCleansAndBuildsTheNextLevelBehindTheWipe) {
    FlowTestWorld t;
    t.Start();
    // The Ref turns false once its enemy is destroyed, which makes the moment of the clean visible
    // from here.
    engine::Ref<Ragdoll> old = t.All<Ragdoll>()[0];
    for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
    t.Seconds(1.0);   // level-complete screen
    t.Seconds(0.5);   // its wipe starts
    // Counted from the win, this is 1.95 s: the screen came at 1.0 s, its wipe began at 1.5 s and
    // the clean is due at 2.0 s. The next step, to 2.05 s, crosses it.
    t.Seconds(0.45);
    EXPECT_TRUE(old);  // not cleaned before the view is covered
    t.Seconds(0.1);   // the clean, then the build of level 1
    EXPECT_FALSE(old);
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 1);
    EXPECT_EQ(t.All<Ragdoll>().size(), 1u);
    EXPECT_EQ(t.Game().RagdollsInLevel().size(), 1u);
    EXPECT_EQ(t.TopScreen(), "LevelCompleteScreen");
    t.Seconds(0.5);   // the wipe ends on the game screen
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_FALSE(t.Game().ResolvedWin());
    // Level 1 overrides the allowance.
    EXPECT_EQ(t.Game().MaxGunpowder(), 5000);
}

TEST(GameManagerFlowTest, TheAllowanceOfAnOverridingLevelStaysForTheNextLevels) {
    auto contents = std::make_shared<TestStore::Contents>();
    FlowTestWorld t(contents);
    // This has to come before Start(), which requests whatever level is current by then. Level 1
    // is "Override", the one with its own allowance.
    GameProgressManager::Instance()->OverrideLevel(1);
    t.Start();
    EXPECT_EQ(t.Game().MaxGunpowder(), 5000);
    // A count other than zero is needed here, or the check for zero after the rebuild would hold
    // without any reset.
    t.Game().SetSpawnedGunpowder(1234);
    Kill(t.All<Ragdoll>()[0]);
    // The whole way to the next level takes 2.5 s: 1.0 s to the screen, 0.5 s to its wipe and 1.0
    // s for the wipe.
    t.Seconds(3.0);
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 2);
    EXPECT_EQ(t.Game().MaxGunpowder(), 5000);  // level 2 has no override
    EXPECT_EQ(t.Game().SpawnedGunpowder(), 0);  // the poured count starts again
}

TEST(GameManagerFlowTest, ALossShowsTheGameOverScreenAndRebuildsTheSameLevelOnce) {
    FlowTestWorld t;
    t.Start();
    int gameScreens = 0;
    // Counts how often input is switched on: true adds 1 and false adds 0. It subscribes after
    // Start(), so the first game screen is not in the count, and a result of 1 means that the loss
    // brought back exactly one game screen.
    struct Counter {
        int* count;
        void Hear(bool on) { *count += on; }
    } counter{&gameScreens};
    GameplayEvents::ToggleInputEnabledEvent.Subscribe(&counter, &Counter::Hear);
    engine::Ref<Ragdoll> old = t.All<Ragdoll>()[0];

    t.Game().HandleGameOver();
    EXPECT_EQ(t.Events("GameOver").size(), 1u);
    t.Frames(59);
    EXPECT_EQ(t.TopScreen(), "GameScreen");
    t.Frames(1);
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameOverScreen"});
    EXPECT_FALSE(GameplayEventLog::InputEnabled());
    t.Seconds(2.0);  // the fail wipe: clean at 0.5 s, game screen at 1.0 s
    // The event holds a pointer to the local counter, so the counter must leave it before the test
    // ends.
    GameplayEvents::ToggleInputEnabledEvent.Unsubscribe(&counter, &Counter::Hear);

    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(gameScreens, 1);
    EXPECT_FALSE(old);
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 0);  // the same level again
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(t.All<Ragdoll>().size(), 3u);
    EXPECT_EQ(t.All<Level>().size(), 1u);
    EXPECT_EQ(t.Game().DisplayLevel(), 1);
    EXPECT_TRUE(GameplayEventLog::InputEnabled());
}

// Once a build is won, a loss must change nothing: no GameOver event is sent, and the
// level-complete screen still comes at its own time.
TEST(GameManagerFlowTest, ALossAfterAWinIsIgnored) {
    FlowTestWorld t;
    t.Start();
    for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
    t.Game().HandleGameOver();
    t.Seconds(1.0);
    EXPECT_TRUE(t.Events("GameOver").empty());
    EXPECT_EQ(t.TopScreen(), "LevelCompleteScreen");
}

// Once lost, the build stays lost: enemies that fall afterwards, before or under the game-over
// screen, win nothing, and the same level comes back.
TEST(GameManagerFlowTest, OnceLostALateFallDoesNotWin) {
    for (double fallAfter : {0.5, 1.1}) {
        FlowTestWorld t;
        t.Start();
        t.Game().HandleGameOver();
        t.Seconds(fallAfter);
        for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
        EXPECT_TRUE(t.Events("LevelComplete").empty()) << fallAfter;
        EXPECT_FALSE(t.Game().ResolvedWin());
        EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
        EXPECT_EQ(t.Game().DisplayLevel(), 1);
        t.Seconds(1.2 - fallAfter);
        EXPECT_EQ(t.TopScreen(), "GameOverScreen") << fallAfter;
        t.Seconds(2.0);
        EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
        EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 0) << "the same level again";
        EXPECT_EQ(t.Game().CurrentBuild(), 2);
    }
}

// One win per build: a second win of the same build (an enemy registered after the first win
// falling in its turn) neither raises the event again nor moves progress on twice.
TEST(GameManagerFlowTest, ABuildIsWonOnce) {
    FlowTestWorld t;
    t.Start();
    for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
    t.Game().HandleLevelComplete();
    EXPECT_EQ(t.Events("LevelComplete").size(), 1u);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 1);
    EXPECT_EQ(t.Game().DisplayLevel(), 2);
    t.Seconds(3.0);  // one level-complete screen, one wipe, the next level
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_EQ(t.Game().CurrentScenarioGenerated(), 1);
    EXPECT_EQ(t.Game().CurrentBuild(), 2);
}

TEST(GameManagerFlowTest, ALevelBuildIsLostOnceWhateverAsksAgain) {
    FlowTestWorld t;
    t.Start();
    // Kept as the base for the check further down: one more build after the wipe shows that three
    // reported losses led to a single rebuild.
    int builds = t.Game().CurrentBuild();
    t.Game().HandleGameOver();
    t.Seconds(0.5);
    t.Game().HandleGameOver();  // a second firing's check with the allowance used up
    EXPECT_EQ(t.Events("GameOver").size(), 1u);
    t.Seconds(0.5);
    EXPECT_EQ(t.TopScreen(), "GameOverScreen");
    engine::Ref<ZDUserInterface::Screen> first = ZDUserInterface::ScreenManager::Instance()->GetCurrentScreen();
    // This third report comes while the game-over screen is already showing, so it must neither
    // send an event nor put up another screen.
    t.Game().HandleGameOver();
    t.Seconds(2.0);  // one wipe: one clean, one rebuild, the game screen back
    EXPECT_EQ(t.Events("GameOver").size(), 1u);
    EXPECT_EQ(t.Screens(), std::vector<std::string>{"GameScreen"});
    EXPECT_FALSE(first);
    EXPECT_EQ(t.Game().CurrentBuild(), builds + 1);
    // The new build may be lost in its turn.
    t.Game().HandleGameOver();
    EXPECT_EQ(t.Events("GameOver").size(), 2u);
}

TEST(GameManagerFlowTest, NothingAnEndedBuildHadPendingReachesTheNextOne) {
    FlowTestWorld t;
    t.Start();
    t.Game().HandleGameOver();     // its game-over screen is due in a second
    // From here the build takes neither wins nor losses. The kills and the second loss that follow
    // must therefore leave the event lists and the progress as they were; the one GameOver event
    // is from the loss above.
    t.Game().EndBuild();           // a retry: the build ends at once
    for (Ragdoll* enemy : t.All<Ragdoll>()) Kill(enemy);
    t.Game().HandleGameOver();
    EXPECT_TRUE(t.Events("LevelComplete").empty());
    EXPECT_EQ(t.Events("GameOver").size(), 1u);
    EXPECT_EQ(GameProgressManager::CurrentLevel(), 0);
    // This goes past the 1.0 s at which the first loss's screen was due, so a screen that was
    // still pending would show.
    t.Seconds(1.5);
    EXPECT_EQ(t.TopScreen(), "GameScreen") << "the pending game-over screen was dropped";
    // Only the first clean of a build cleans.
    t.Game().CleanScenario();
    // A second clean that took effect would ask for another build, which would show in the number
    // of levels or in the build number below.
    t.Game().CleanScenario();
    t.Seconds(0.5);
    EXPECT_EQ(t.All<Level>().size(), 1u);
    EXPECT_EQ(t.Game().CurrentBuild(), 2);
}

TEST(GameManagerFlowTest, EnemyRegistrationKeepsOneEntryAndIgnoresStrangers) {
    FlowTestWorld t;
    t.Start();
    auto enemies = t.All<Ragdoll>();
    // This enemy is already registered from the level's start. A second entry would raise the
    // count to 4 and leave one behind after its fall, so the level could not be won.
    t.Game().RegisterRagdoll(enemies[0]);
    EXPECT_EQ(t.Game().RagdollsInLevel().size(), 3u);
    t.Game().UpdateRagdollsInLevel(enemies[0]);
    t.Game().UpdateRagdollsInLevel(enemies[0]);  // falls twice
    // An empty reference matches no entry and must not take one away: three enemies less the one
    // that fell leaves two.
    t.Game().UpdateRagdollsInLevel(engine::Ref<Ragdoll>());
    EXPECT_EQ(t.Game().RagdollsInLevel().size(), 2u);
    EXPECT_TRUE(t.Events("LevelComplete").empty());
    EXPECT_EQ(t.Game().RagdollsInLevel()[0], enemies[1]);  // registration order kept
}

TEST(GameManagerFlowTest, ALevelWithoutEnemiesCannotBeWon) {
    FlowTestWorld t;
    // Level 3 is "Empty". A list that is empty from the start must not pass for one whose enemies
    // have fallen.
    GameProgressManager::Instance()->OverrideLevel(3);
    t.Start();
    EXPECT_TRUE(t.Game().RagdollsInLevel().empty());
    t.Seconds(2.0);
    EXPECT_TRUE(t.Events("LevelComplete").empty());
    EXPECT_EQ(t.TopScreen(), "GameScreen");
}

TEST(GameManagerFlowTest, TheDisplayLevelIsRestoredAndAdvancedOverRestarts) {
    auto contents = std::make_shared<TestStore::Contents>();
    {
        FlowTestWorld first(contents);
        // The displayed count and the level index are separate: the count starts at 7 while the
        // game plays level 0. After one win they are 8 and 1, and the second world must find both.
        first.World().Settings().SetInt("DisplayLevel", 7);
        first.Start();
        EXPECT_EQ(first.Game().DisplayLevel(), 7);
        for (Ragdoll* enemy : first.All<Ragdoll>()) Kill(enemy);
        EXPECT_EQ(first.World().Settings().GetInt("DisplayLevel"), 8);
        first.Store().Flush();
    }
    FlowTestWorld second(contents);
    second.Start();
    EXPECT_EQ(second.Game().DisplayLevel(), 8);
    EXPECT_EQ(second.Game().CurrentScenarioGenerated(), 1);  // a restart after a win opens the next level
}

TEST(GameManagerFlowTest, TheReportShowsTheLevelTheScreensAndTheEvents) {
    FlowTestWorld t;
    t.Start();
    t.Game().SetSpawnedGunpowder(42);
    // One of the three enemies falls, so the report has two standing and the level is not yet won.
    Kill(t.All<Ragdoll>()[0]);
    nlohmann::ordered_json report = t.World().Report().Collect();
    const auto& level = report["level"];
    EXPECT_EQ(level["index"], 0);
    EXPECT_EQ(level["displayLevel"], 1);
    EXPECT_EQ(level["chunkScenes"], nlohmann::ordered_json::array({"Three"}));
    EXPECT_EQ(level["enemiesStanding"], 2);
    EXPECT_EQ(level["grainsPoured"], 42);
    EXPECT_EQ(level["allowance"], 4000);
    EXPECT_EQ(level["inputEnabled"], true);
    EXPECT_EQ(report["screens"], nlohmann::ordered_json::array({"GameScreen"}));
    // An ASSERT, since the next lines read the first event and an empty list has none.
    ASSERT_FALSE(report["events"].empty());
    const auto& first = report["events"][0];
    EXPECT_EQ(first["event"], "ToggleInputEnabledEvent");  // the game screen switched pouring on
    EXPECT_EQ(first["argument"], true);
    EXPECT_TRUE(first["frame"].is_number_integer());
}

}  // namespace

namespace {

TEST(CameraControllerTest, TheRigKeepsTheStoredPlacementUntilItIsAskedToPlaceTheCamera) {
    FlowTestWorld t;
    t.Start();
    engine::Camera* camera = engine::Camera::Main();
    // These two checks are ASSERTs because the lines after them follow the pointers.
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(engine::Vector3::Approximately(camera->GetTransform().Position(), {0, 20, -20}));
    auto* rig = camera->GetComponent<CameraController>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetCamera(), camera);
    // Up to this call the camera keeps its stored place. The new one comes from the pitch: 20 *
    // sin 30 = 10 up and 20 * cos 30 = 17.32 back, which puts z at 5 - 17.32 = -12.32.
    rig->UpdateCameraPos();
    // 20 units behind the pivot (0, 0, 5) along the view pitched 30 degrees down.
    EXPECT_TRUE(engine::Vector3::Approximately(camera->GetTransform().LocalPosition(), {0, 10, 5 - 17.320508f}))
        << camera->GetTransform().LocalPosition().y << " " << camera->GetTransform().LocalPosition().z;
    EXPECT_TRUE(engine::Vector3::Approximately(camera->GetTransform().Forward(), {0, -0.5f, 0.8660254f}));
}

}  // namespace
