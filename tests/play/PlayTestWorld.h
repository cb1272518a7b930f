#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "level/Chunks.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "progression/TestStore.h"
#include "support/TestWorld.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

// The test world the play fixtures build on (ContentTestWorld, FlowTestWorld, the shipped
// screens): every engine and game type, the UI, animation and physics systems, the store on
// memory; warnings and errors read as Problems(). Every game singleton starts fresh, as in any
// World; the level catalogue (static data a Setup may replace) is restored when this goes.
class PlayTestWorld {
public:
    static constexpr float FRAME = testsupport::FRAME;
    // The game scene's level loader: the catalogue's simple levels in order.
    static constexpr const char* SCENARIO_MANAGER_OBJECT = R"({"name": "ScenarioManager", "components": [
        {"type": "ScenarioManager", "m_loader": "LOAD_SIMPLE", "m_loopedLevelbuffer": 10}]})";

    struct Setup {
        std::string assetRoot{};                // empty: the game's own assets
        std::vector<std::string> buildList{};   // empty: the asset root's build list
        std::vector<std::string> simpleLevels{};// empty: the authored levels
        bool headlessSystems = false;           // also the audio (null device) and scene pointer systems
        std::shared_ptr<TestStore::Contents> contents = std::make_shared<TestStore::Contents>();
    };

    explicit PlayTestWorld(Setup setup)
        : m_test(std::make_unique<testsupport::TestWorld>(
              testsupport::TestWorldOptions{.assetRoot = setup.assetRoot, .types = RegisterGameTypes})) {
        if (!setup.simpleLevels.empty()) Chunks::SimpleLevels = setup.simpleLevels;
        AddSystems(setup.headlessSystems);
        if (setup.buildList.empty())
            World().Scenes().LoadBuildList(World().Templates().AssetRoot());
        else
            World().Scenes().SetBuildList(setup.buildList);
        m_store = std::make_unique<TestStore>(World(), std::move(setup.contents));
    }
    ~PlayTestWorld() {
        m_store.reset();
        m_test.reset();
        Chunks::RestoreCatalogue();
    }
    PlayTestWorld(const PlayTestWorld&) = delete;
    PlayTestWorld& operator=(const PlayTestWorld&) = delete;

    engine::World& World() { return m_test->World(); }
    // The warnings and errors logged so far.
    std::vector<std::string> Problems() const { return m_test->Log().Problems(); }
    TestStore& Store() { return *m_store; }
    GameManager& Game() { return *GameManager::Instance(); }
    static int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }
    void Frames(int count) { m_test->Frames(count); }
    void Seconds(double seconds) { Frames(FramesIn(seconds)); }

    // Compiles a scene written as text and builds it in the scene new objects go to.
    void BuildScene(const std::string& text, const std::string& name) {
        auto compiled = m_test->Compile(text, name, true);
        World().InstantiateScene(*compiled, World().Scenes().SceneForNewObjects());
    }

    // The screen stack by template name, bottom first; the top one, or "" without screens.
    std::vector<std::string> Screens() const {
        std::vector<std::string> out;
        for (const auto& s : ZDUserInterface::ScreenManager::Instance()->GetScreenStack())
            if (s) out.push_back(s->TemplateName());
        return out;
    }
    std::string TopScreen() const {
        auto screens = Screens();
        return screens.empty() ? "" : screens.back();
    }
    // The top screen after each run of frames in turn.
    std::vector<std::string> TopScreensAfterFrames(const std::vector<int>& runs) {
        std::vector<std::string> out;
        for (int frames : runs) {
            Frames(frames);
            out.push_back(TopScreen());
        }
        return out;
    }
    std::vector<std::string> TopScreensAfterSeconds(const std::vector<double>& runs) {
        std::vector<int> frames;
        for (double seconds : runs) frames.push_back(FramesIn(seconds));
        return TopScreensAfterFrames(frames);
    }

    // Names of the gameplay events heard so far (all, or only `only`).
    std::vector<std::string> Events(const std::string& only = "") const {
        std::vector<std::string> out;
        if (GameplayEventLog* log = GameplayEventLog::Current())
            for (const auto& e : log->Entries())
                if (only.empty() || e.event == only) out.push_back(e.event);
        return out;
    }

private:
    // In the game session's order: the UI before the scene's pointer routing, so UI claims first.
    void AddSystems(bool headless) {
        if (headless) World().AddSystem<engine::AudioSystem>();  // null device
        World().AddSystem<engine::UiSystem>();
        World().AddSystem<engine::AnimationSystem>();
        World().AddSystem<engine::PhysicsWorld>(World());
        if (headless) World().AddSystem<engine::ScenePointerSystem>();
    }

    // Held by pointer, so that the World goes before the catalogue is restored.
    std::unique_ptr<testsupport::TestWorld> m_test;
    std::unique_ptr<TestStore> m_store;
};
