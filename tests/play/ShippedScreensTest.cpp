#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "level/Chunk.h"
#include "play/GameplayEvents.h"
#include "play/PlayTestWorld.h"
#include "play/screens/GameScreen.h"
#include "play/screens/ScreenTransition.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectNode.h"
#include "platform/ui/Text.h"

namespace {

// The game's own screen templates (assets/Prefabs/Screens) driven by the level flow on the shipped
// "Template" chunk, with the game scene's managers built from text (the root canvas scaled as the
// start-up scene scales it).
class ShippedScreens : public PlayTestWorld {
public:
    ShippedScreens() : PlayTestWorld({.buildList = {"Template"}, .simpleLevels = {"Template"}}) {}

    void Start() {
        std::string scene = R"({"objects": [
            {"name": "UICanvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "screenMatchMode": "Expand"}]},)";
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

// The gauge says what it measures: the powder left, in whole per cent, rounded up so that it
// reads 0% only once nothing is left to pour.
TEST_F(ShippedScreensTest, TheGaugeShowsThePowderLeftInPerCent) {
    s.Start();
    auto label = [&] { return s.World().FindObject("PowderLeft")->GetComponent<engine::Text>()->GetText(); };
    EXPECT_EQ(label(), "100%");
    struct Case {
        int poured;
        const char* shown;
    } cases[] = {{1, "100%"}, {40, "99%"}, {2001, "50%"}, {3990, "1%"}, {4000, "0%"}, {4002, "0%"}};
    for (const Case& c : cases) {
        GameplayEvents::SendGunpowderSpawnedEvent(c.poured);
        EXPECT_EQ(label(), c.shown) << c.poured;
    }
}

// While pouring is off (after a firing) the game screen says so, under the top bar and inside the
// window on every window shape; when pouring is back the cue goes.
TEST_F(ShippedScreensTest, TheGameScreenShowsWhilePouringIsOff) {
    s.Start();
    engine::SceneObject& cue = s.World().FindComponent<GameScreen>()->GetTransform().Find("PouringOff")->GetSceneObject();
    EXPECT_FALSE(cue.ActiveSelf());
    GameplayEvents::SendInputEnabledEvent(false);
    EXPECT_TRUE(cue.ActiveSelf());
    for (auto [width, height] : {std::pair{360, 480}, std::pair{540, 960}, std::pair{1080, 2400}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        s.World().GetScreen().SetSize(width, height);
        s.Frame();
        engine::ScreenRect r = cue.GetComponent<engine::RectNode>()->ScreenBounds();
        EXPECT_GE(r.x, 0.0f);
        EXPECT_LE(r.x + r.width, static_cast<float>(width));
        for (const char* part : {"SoundToggle", "Gauge/Caption", "LevelPlate"}) {
            engine::Transform* t = s.World().FindObject("TopBar")->GetTransform().Find(part);
            engine::ScreenRect above = t->GetSceneObject().GetComponent<engine::RectNode>()->ScreenBounds();
            EXPECT_LE(r.y + r.height, above.y) << part;  // screen y grows upwards
        }
    }
    GameplayEvents::SendInputEnabledEvent(true);
    EXPECT_FALSE(cue.ActiveSelf());
}

// The top bar of the game screen on windows from the narrowest the window allows to landscape:
// the settings button and the sound toggle under it, the gauge with its caption, the level plate
// and the retry control never overlap, and each lies wholly inside the window.
TEST_F(ShippedScreensTest, TheTopBarLaysOutWithoutOverlapOnEveryWindowShape) {
    s.Start();
    const char* parts[] = {"SettingsButton", "SoundToggle", "Gauge", "Gauge/Caption", "LevelPlate", "RetryButton"};
    struct Size {
        int width, height;
    };
    for (Size size : {Size{360, 480}, Size{360, 640}, Size{360, 960}, Size{360, 1600}, Size{400, 900}, Size{540, 960},
                      Size{720, 1280}, Size{1080, 1920}, Size{1080, 2400}, Size{1280, 720}, Size{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        s.World().GetScreen().SetSize(size.width, size.height);
        s.Frame();
        std::vector<engine::ScreenRect> rects;
        for (const char* part : parts) {
            engine::Transform* t = s.World().FindObject("TopBar")->GetTransform().Find(part);
            ASSERT_NE(t, nullptr) << part;
            engine::ScreenRect r = t->GetSceneObject().GetComponent<engine::RectNode>()->ScreenBounds();
            EXPECT_GE(r.x, 0.0f) << part;
            EXPECT_GE(r.y, 0.0f) << part;
            EXPECT_LE(r.x + r.width, static_cast<float>(size.width)) << part;
            EXPECT_LE(r.y + r.height, static_cast<float>(size.height)) << part;
            EXPECT_GT(r.width, 0.0f) << part;
            rects.push_back(r);
        }
        auto overlap = [](const engine::ScreenRect& a, const engine::ScreenRect& b) {
            return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
        };
        // The caption hangs under its gauge: it is checked against the others only.
        for (size_t i = 0; i < rects.size(); ++i)
            for (size_t k = i + 1; k < rects.size(); ++k)
                if (!(i == 2 && k == 3)) {
                    EXPECT_FALSE(overlap(rects[i], rects[k])) << parts[i] << " and " << parts[k];
                }
    }
}

}  // namespace
