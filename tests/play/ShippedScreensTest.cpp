#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "level/Chunk.h"
#include "level/Chunks.h"
#include "level/ScenarioManager.h"
#include "level/SimplePaletteManager.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "play/screens/ScreenTransition.h"
#include "platform/EngineTypes.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameProgressManager.h"
#include "progression/TestStore.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

namespace {

// The game's own screen templates (assets/Prefabs/Screens) driven by the level flow on the shipped
// "Template" chunk, with the game scene's managers built from text.
class ShippedScreens {
public:
    ShippedScreens() {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        Reset();
        Chunks::SimpleLevels = {"Template"};
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.message);
        });
        m_world->AddSystem<engine::UiSystem>();
        m_world->AddSystem<engine::AnimationSystem>();
        m_world->AddSystem<engine::PhysicsWorld>(*m_world);
        m_world->Scenes().SetBuildList({"Template"});
        m_store = std::make_unique<TestStore>(*m_world);
    }
    ~ShippedScreens() {
        m_store.reset();
        m_world.reset();
        Reset();
    }

    void Start() {
        auto managers = m_world->Templates().CompileText(R"({"objects": [
            {"name": "UICanvas", "components": [{"type": "Canvas"},
                {"type": "CanvasScaler", "referenceResolution": [1080, 1920], "matchWidthOrHeight": 1}]},
            {"name": "ScenarioManager", "components": [{"type": "ScenarioManager", "m_loader": "LOAD_SIMPLE", "m_loopedLevelbuffer": 10}]},
            {"name": "PaletteManager", "components": [{"type": "ProjectPaletteManager", "m_palettes": ["Data/Palettes/Meadow"]}]},
            {"name": "GameManager", "components": [{"type": "GameManager", "m_canvas": "/UICanvas"}]}]})",
                                                         "managers", true);
        m_world->InstantiateScene(*managers, m_world->Scenes().SceneForNewObjects());
        Frame();
    }

    // One frame, noting every new chunk (a build) and every time the game screen came back.
    void Frame() {
        m_world->RunFrames(1);
        ZDGameplay::Chunk* chunk = m_world->FindComponent<ZDGameplay::Chunk>();
        if (chunk && chunk != m_lastChunk.Get()) {
            ++builds;
            m_lastChunk = chunk;
        }
        std::string top = Top();
        if (top == "GameScreen" && m_lastTop != "GameScreen") ++gameScreens;
        m_lastTop = top;
    }
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) Frame();
    }
    std::string Top() {
        auto* screen = ZDUserInterface::ScreenManager::Instance()->GetCurrentScreen();
        return screen ? screen->TemplateName() : "";
    }
    engine::World& World() { return *m_world; }
    GameManager& Game() { return *GameManager::Instance(); }

    int builds = 0;
    int gameScreens = 0;
    std::vector<std::string> problems;

private:
    static void Reset() {
        GameManager::ResetForTests();
        ZDGameplay::ScenarioManager::ResetForTests();
        ZDGameplay::GameProgressManager::ResetForTests();
        ZDGameplay::SimplePaletteManager::ResetForTests();
        ZDUserInterface::ScreenManager::ResetForTests();
        GameplayEventLog::Uninstall();
        Chunks::RestoreCatalogue();
    }

    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<TestStore> m_store;
    engine::Ref<ZDGameplay::Chunk> m_lastChunk;
    std::string m_lastTop;
};

TEST(ShippedScreensTest, TheGameScreenShowsTheLevelAndItsControls) {
    ShippedScreens s;
    s.Start();
    EXPECT_EQ(s.Top(), "GameScreen");
    EXPECT_EQ(s.World().FindObject("LevelLabel")->GetComponent<engine::Text>()->GetText(), "Level 1");
    EXPECT_EQ(s.builds, 1);
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
}

// Each wipe state of both wipe screens: ResetScene exactly once, while the cover is over the view,
// then ReplaceScreen once, after it.
TEST(ShippedScreensTest, EveryWipeCleansOnceWhileCoveredAndThenReturns) {
    ShippedScreens s;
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
            for (const auto& track : clip.Tracks())
                if (track.path == "Cover" && track.property == engine::AnimatedProperty::Position)
                    EXPECT_EQ(track.Evaluate(reset)[0], 0.0f) << path << " " << state << ": the view is not covered";
        }
        s.World().Destroy(screen);
    }
}

TEST(ShippedScreensTest, AWinWipesToTheNextLevel) {
    ShippedScreens s;
    s.Start();
    s.Game().HandleLevelComplete();
    s.Seconds(1.0);
    EXPECT_EQ(s.Top(), "LevelCompleteScreen");
    s.Seconds(1.2 + 0.35);  // the banner, then the cover slides in
    EXPECT_EQ(s.builds, 1);
    s.Seconds(0.1);
    EXPECT_EQ(s.builds, 2);  // level 1 ("Template" again, past the end of the list)
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 1);
    s.Seconds(0.6);
    EXPECT_EQ(s.Top(), "GameScreen");
    EXPECT_EQ(s.World().FindObject("LevelLabel")->GetComponent<engine::Text>()->GetText(), "Level 2");
    s.Seconds(2.0);
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.gameScreens, 2);
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
}

TEST(ShippedScreensTest, ALossWipesBackToTheSameLevelOnce) {
    ShippedScreens s;
    s.Start();
    s.Game().HandleGameOver();
    s.Seconds(1.0);
    EXPECT_EQ(s.Top(), "GameOverScreen");
    s.Frame();
    EXPECT_TRUE(s.World().FindObject("Banner"));  // "Out of gunpowder!"
    s.Seconds(3.0);
    EXPECT_EQ(s.Top(), "GameScreen");
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.gameScreens, 2);
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 0);
    s.Seconds(3.0);  // and nothing more follows
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.gameScreens, 2);
    EXPECT_TRUE(s.problems.empty()) << s.problems.front();
}

TEST(ShippedScreensTest, TheRetryControlWipesAtOnce) {
    ShippedScreens s;
    s.Start();
    s.World().FindObject("RetryButton")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(s.Top(), "GameOverScreen");
    s.Frame();
    EXPECT_FALSE(s.World().FindObject("Banner"));  // a retry shows no loss banner
    s.Seconds(1.1);
    EXPECT_EQ(s.Top(), "GameScreen");
    EXPECT_EQ(s.builds, 2);
    EXPECT_EQ(s.Game().CurrentScenarioGenerated(), 0);
}

}  // namespace
