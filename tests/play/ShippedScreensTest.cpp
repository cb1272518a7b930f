#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/Chunk.h"
#include "play/PlayTestWorld.h"
#include "play/screens/ScreenTransition.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace {

// The game's own screen templates (assets/Prefabs/Screens) driven by the level flow on the shipped
// "Template" chunk, with the game scene's managers built from text.
class ShippedScreens : public PlayTestWorld {
public:
    ShippedScreens() : PlayTestWorld({.buildList = {"Template"}, .simpleLevels = {"Template"}}) {}

    void Start() {
        std::string scene = R"({"objects": [
            {"name": "UICanvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}]},)";
        scene += SCENARIO_MANAGER_OBJECT;
        scene += R"(,
            {"name": "PaletteManager", "components": [{"type": "ProjectPaletteManager", "m_palettes": ["Data/Palettes/Meadow"]}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "m_canvas": "/UICanvas"}]}]})";
        BuildScene(scene, "managers");
        Frame();
    }

    // One frame, noting every new chunk (a build) and every time the game screen came back.
    void Frame() {
        Frames(1);
        ZDGameplay::Chunk* chunk = World().FindComponent<ZDGameplay::Chunk>();
        if (chunk && chunk != m_lastChunk.Get()) {
            ++builds;
            m_lastChunk = chunk;
        }
        std::string top = TopScreen();
        if (top == "GameScreen" && m_lastTop != "GameScreen") ++gameScreens;
        m_lastTop = top;
    }
    // Time frame by frame, each one noted.
    void Seconds(double s) {
        for (int i = FramesIn(s); i > 0; --i) Frame();
    }
    std::string LevelLabel() { return World().FindObject("LevelLabel")->GetComponent<engine::Text>()->GetText(); }

    int builds = 0;
    int gameScreens = 0;

private:
    engine::Ref<ZDGameplay::Chunk> m_lastChunk;
    std::string m_lastTop;
};

class ShippedScreensTest : public ::testing::Test {
protected:
    // After a wipe has come and gone: `seconds` more and still the start's build and the one
    // rebuild, the game screen back once, and nothing logged as a warning or error.
    void ExpectSettledAfter(double seconds) {
        s.Seconds(seconds);
        EXPECT_EQ(s.builds, 2);
        EXPECT_EQ(s.gameScreens, 2);
        EXPECT_TRUE(s.Problems().empty()) << s.Problems().front();
    }
    ShippedScreens s;
};

TEST_F(ShippedScreensTest, TheGameScreenShowsTheLevelAndItsControls) {
    s.Start();
    EXPECT_EQ(s.TopScreen(), "GameScreen");
    EXPECT_EQ(s.LevelLabel(), "Level 1");
    EXPECT_EQ(s.builds, 1);
    EXPECT_TRUE(s.Problems().empty()) << s.Problems().front();
}

// Each wipe state of both wipe screens: ResetScene exactly once, while the cover is over the view,
// then ReplaceScreen once, after it.
TEST_F(ShippedScreensTest, EveryWipeCleansOnceWhileCoveredAndThenReturns) {
    for (const char* path : {"Prefabs/Screens/LevelCompleteScreen", "Prefabs/Screens/GameOverScreen"}) {
        auto source = s.World().Templates().Get(path);
        engine::SceneObject& screen = s.World().Instantiate(*source);
        auto* transition = screen.GetComponentInChildren<ScreenTransition>();
        ASSERT_NE(transition, nullptr) << path;
        const engine::AnimatorController* controller = transition->GetAnimator()->Controller();
        for (const char* state : {"TransitionWin", "TransitionFail", "TransitionReset"}) {
            int index = controller->FindState(state);
            ASSERT_GE(index, 0) << path << " " << state;
            const engine::AnimationClip& clip = *controller->State(index).clip;
            float reset = -1, replace = -1;
            int resets = 0, replaces = 0;
            for (const auto& e : clip.Events()) {
                if (e.operation == "ResetScene") ++resets, reset = e.time;
                if (e.operation == "ReplaceScreen") ++replaces, replace = e.time;
            }
            EXPECT_EQ(resets, 1) << path << " " << state;
            EXPECT_EQ(replaces, 1) << path << " " << state;
            EXPECT_LT(reset, replace) << path << " " << state;
            for (const auto& track : clip.Tracks()) {
                if (track.path == "Cover" && track.property == engine::AnimatedProperty::Position) {
                    EXPECT_EQ(track.Evaluate(reset)[0], 0.0f) << path << " " << state << ": the view is not covered";
                }
            }
        }
        s.World().Destroy(screen);
    }
}

TEST_F(ShippedScreensTest, AWinWipesToTheNextLevel) {
    s.Start();
    s.Game().HandleLevelComplete();
    s.Seconds(1.0);
    EXPECT_EQ(s.TopScreen(), "LevelCompleteScreen");
    s.Seconds(1.2 + 0.35);  // the banner, then the cover slides in
    EXPECT_EQ(s.builds, 1);
    s.Seconds(0.1);
    EXPECT_EQ(s.builds, 2);  // level 1 ("Template" again, past the end of the list)
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 1);
    s.Seconds(0.6);
    EXPECT_EQ(s.TopScreen(), "GameScreen");
    EXPECT_EQ(s.LevelLabel(), "Level 2");
    ExpectSettledAfter(2.0);
}

TEST_F(ShippedScreensTest, ALossWipesBackToTheSameLevelOnce) {
    s.Start();
    s.Game().HandleGameOver();
    s.Seconds(1.0);
    EXPECT_EQ(s.TopScreen(), "GameOverScreen");
    s.Frame();
    EXPECT_TRUE(s.World().FindObject("Banner"));  // "Out of gunpowder!"
    s.Seconds(3.0);
    EXPECT_EQ(s.TopScreen(), "GameScreen");
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.gameScreens, 2);
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 0);
    ExpectSettledAfter(3.0);  // and nothing more follows
}

TEST_F(ShippedScreensTest, TheRetryControlWipesAtOnce) {
    s.Start();
    s.World().FindObject("RetryButton")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(s.TopScreen(), "GameOverScreen");
    s.Frame();
    EXPECT_FALSE(s.World().FindObject("Banner"));  // a retry shows no loss banner
    s.Seconds(1.1);
    EXPECT_EQ(s.TopScreen(), "GameScreen");
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 0);
}

}  // namespace
