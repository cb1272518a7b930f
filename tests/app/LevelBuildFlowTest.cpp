// The built game's flow around a level build, in this process: one loss per build however often
// the detonator asks; a retry ends the build at once, so nothing it had pending reaches the next;
// pouring only while the game screen is on top; and a press that begins on a control (the retry
// control, the detonator's plunger) pours nothing, while one at the detonator's foot pours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/LevelPlayer.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "play/gunpowder/Detonator.h"
#include "play/gunpowder/Gunpowder.h"
#include "platform/scene/World.h"
#include "progression/GameProgressManager.h"
#include "support/TempFolder.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace {

// Level 1 ("J01", the detonator at (0, -4)) up and playable; Run plays events whose frames count
// from the call, and watches each frame.
class LevelOne {
public:
    LevelOne() : m_data("build-flow"), m_session(Options(m_data)), m_player(m_session.GetWorld()) {
        m_session.Start();
        ready = m_player.GoToLevel(0, 600);
        m_firstBuild = Game().CurrentBuild();
    }

    static SessionOptions Options(const testsupport::TempFolder& data) {
        SessionOptions options;
        options.dataDirectory = data.Root();
        return options;
    }

    engine::World& World() { return m_session.GetWorld(); }
    GameManager& Game() { return *World().FindComponent<GameManager>(true); }
    int Rebuilds() { return Game().CurrentBuild() - m_firstBuild; }
    std::string TopScreen() {
        auto* screens = World().FindComponent<ZDUserInterface::ScreenManager>(true);
        ZDUserInterface::Screen* top = screens ? screens->GetCurrentScreen() : nullptr;
        return top ? top->TemplateName() : "";
    }
    int Events(const std::string& name) const {
        int n = 0;
        for (const auto& e : GameplayEventLog::Current()->Entries()) n += e.event == name;
        return n;
    }

    // Frames with the events; counts the game-over screens that come up and every grain poured
    // while another screen than the game screen is on top.
    void Run(const std::string& events, int frames) {
        InputScript script = InputScript::Parse("{\"events\": [" + events + "]}", "test script");
        std::string top = TopScreen();
        for (int f = 1; f <= frames; ++f) {
            int poured = Game().SpawnedGunpowder();
            script.Apply(f, World());
            World().Tick(LevelPlayer::FRAME_SECONDS);
            std::string now = TopScreen();
            if (now == "GameOverScreen" && top != now) ++gameOverScreens;
            if (now != "GameScreen" && Game().SpawnedGunpowder() > poured) pouredUnderCover += Game().SpawnedGunpowder() - poured;
            top = now;
        }
    }

    // The whole allowance poured back and forth beside the detonator's foot, so that grains touch
    // it (the hint shows, no loss is decided by the pour itself), from frame `frame` on.
    static std::string PourTheAllowanceAtTheDetonator(int frame) {
        std::string path;
        for (int i = 0; i < 160; ++i) path += std::string(i ? ", " : "") + (i % 2 ? "[2.4, -3.3]" : "[0.7, -3.4]");
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "drag", "floorPath": [)" + path + "]}";
    }
    static std::string TapDetonator(int frame) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "tap", "floor": [0, 1.1, -4.0], "holdFrames": 6})";
    }
    // The retry control, top right of the 540 x 960 screen.
    static std::string TapRetry(int frame) {
        return R"({"frame": )" + std::to_string(frame) + R"(, "type": "down", "x": 475, "y": 885}, {"frame": )" +
               std::to_string(frame + 1) + R"(, "type": "up", "x": 475, "y": 885})";
    }

    bool ready = false;
    int gameOverScreens = 0;
    int pouredUnderCover = 0;

private:
    testsupport::TempFolder m_data;
    GameSession m_session;
    LevelPlayer m_player;
    int m_firstBuild = 0;
};

const char* const kSolutionJ01 = R"({"frame": 10, "type": "drag", "floorPath": [[0.65, -3.3], [0, -2.4], [0, -1.5], [0, -0.6], [0, 0.3], [0, 1.2], [0, 2.1], [0, 2.7]]})";

TEST(LevelBuildFlowTest, FiringTwiceWithTheAllowanceUsedUpLosesOnce) {
    LevelOne level;
    ASSERT_TRUE(level.ready);
    level.Run(LevelOne::PourTheAllowanceAtTheDetonator(5) + ", " + LevelOne::TapDetonator(200) + ", " +
                  LevelOne::TapDetonator(260),
              700);
    EXPECT_GT(level.Game().MaxGunpowder(), 0);
    EXPECT_EQ(level.Events("GameOver"), 1);
    EXPECT_EQ(level.gameOverScreens, 1);
    EXPECT_EQ(level.Rebuilds(), 1) << "one clean, one rebuild";
    EXPECT_EQ(level.TopScreen(), "GameScreen");
}

TEST(LevelBuildFlowTest, ARetryWhileALossIsPendingGivesAFreshLevelAndNoLoss) {
    LevelOne level;
    ASSERT_TRUE(level.ready);
    // The firing's check is due 3 s after it, when the retry's wipe has built the level again.
    level.Run(LevelOne::PourTheAllowanceAtTheDetonator(5) + ", " + LevelOne::TapDetonator(200) + ", " +
                  LevelOne::TapRetry(260),
              700);
    EXPECT_EQ(level.Events("GameOver"), 0);
    EXPECT_EQ(level.Rebuilds(), 1);
    EXPECT_EQ(level.TopScreen(), "GameScreen");
    EXPECT_TRUE(GameplayEventLog::InputEnabled());
    EXPECT_EQ(level.Game().SpawnedGunpowder(), 0);
}

TEST(LevelBuildFlowTest, ARetryJustBeforeAWinBuildsTheSameLevelOnce) {
    LevelOne level;
    ASSERT_TRUE(level.ready);
    // The fire is on its way to the barrel when the retry comes.
    level.Run(std::string(kSolutionJ01) + ", " + LevelOne::TapDetonator(60) + ", " + LevelOne::TapRetry(70), 600);
    EXPECT_EQ(level.Events("LevelComplete"), 0);
    EXPECT_EQ(ZDGameplay::GameProgressManager::CurrentLevel(), 0);
    EXPECT_EQ(level.Game().DisplayLevel(), 1);
    EXPECT_EQ(level.Rebuilds(), 1);
    EXPECT_EQ(level.TopScreen(), "GameScreen");
}

// A finger held down over the floor while a screen covers the level: after a win (the level-
// complete screen and its wipe, with the detonator's 3 s check falling under it) and after a
// retry (the level built again behind the game-over screen's wipe).
TEST(LevelBuildFlowTest, NothingPoursWhileAnotherScreenCoversTheLevel) {
    struct Case {
        const char* name;
        std::string events;
    };
    std::string held = R"({"frame": 180, "type": "drag", "framesPerPoint": 4, "floorPath": [)";
    for (int i = 0; i < 60; ++i) held += std::string(i ? ", " : "") + (i % 2 ? "[2.0, 1.0]" : "[2.2, 2.0]");
    held += "]}";
    const Case cases[] = {
        {"won", std::string(kSolutionJ01) + ", " + LevelOne::TapDetonator(60) + ", " + held},
        {"retried", LevelOne::TapRetry(175) + ", " + held},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOne level;
        ASSERT_TRUE(level.ready);
        level.Run(c.events, 420);
        EXPECT_EQ(level.pouredUnderCover, 0);
        EXPECT_EQ(level.Rebuilds(), 1);
    }
}

TEST(LevelBuildFlowTest, APressAtTheDetonatorsFootPoursAndDoesNotPressIt) {
    LevelOne level;
    ASSERT_TRUE(level.ready);
    // Inside the grain-catching sphere (radius 1 around the foot), beside the plunger's box.
    level.Run(R"({"frame": 1, "type": "down", "floor": [0.65, 0, -3.3]})", 3);
    Detonator* detonator = level.World().FindComponent<Detonator>();
    ASSERT_NE(detonator, nullptr);
    EXPECT_FALSE(detonator->Pressed());
    level.Run(R"({"frame": 1, "type": "up", "floor": [0.65, 0, -3.3]})", 3);
    EXPECT_GE(level.Game().SpawnedGunpowder(), 3);
    EXPECT_EQ(level.Events("GameOver"), 0);
}

TEST(LevelBuildFlowTest, APressOnAControlPoursNothingAndTheNextStrokeStartsAfresh) {
    struct Case {
        const char* name;
        std::string press;  // held 20 frames
    };
    const Case cases[] = {
        {"the plunger", R"({"frame": 5, "type": "down", "floor": [0, 1.1, -4.0]}, {"frame": 25, "type": "up", "floor": [0, 1.1, -4.0]})"},
        {"the retry control", R"({"frame": 5, "type": "down", "x": 475, "y": 885}, {"frame": 25, "type": "up", "x": 140, "y": 885})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelOne level;
        ASSERT_TRUE(level.ready);
        level.Run(c.press, 30);
        EXPECT_EQ(level.Game().SpawnedGunpowder(), 0);
        level.Run("", 200);  // the plunger's firing switches pouring off for 3 s
        level.Run(R"({"frame": 1, "type": "down", "floor": [2, 0, 0]}, {"frame": 2, "type": "up", "floor": [2, 0, 0]})", 3);
        // The first frame of a stroke: three grains around its own point, no line from the press.
        EXPECT_EQ(level.Game().SpawnedGunpowder(), 3);
        for (Gunpowder* grain : level.World().FindComponents<Gunpowder>()) {
            engine::Vector3 p = grain->GetTransform().Position();
            EXPECT_NEAR(p.x, 2.0f, 0.35f);
            EXPECT_NEAR(p.z, 0.0f, 0.35f);
        }
    }
}

}  // namespace
