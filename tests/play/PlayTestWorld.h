#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/GameTypes.h"
#include "level/Chunks.h"
#include "level/ScenarioManager.h"
#include "level/SimplePaletteManager.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "platform/EngineTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/input/ScenePointerSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameProgressManager.h"
#include "progression/TestStore.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

// The World the play fixtures build on (ContentTestWorld, FlowTestWorld, the shipped screens):
// every engine and game type, the UI, animation and physics systems, the store on memory and a
// log that keeps each warning and error in `problems` (nothing is echoed). Every game singleton
// starts fresh and is reset again when the world goes; the level catalogue is restored. One at a
// time: the singletons are shared, so two of these must not live at once.
class PlayTestWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;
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

    explicit PlayTestWorld(Setup setup) {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        ResetSingletons();
        if (!setup.simpleLevels.empty()) Chunks::SimpleLevels = setup.simpleLevels;
        engine::WorldOptions options;
        options.assetRoot = setup.assetRoot;
        m_world = std::make_unique<engine::World>(m_registry, options);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.message);
        });
        AddSystems(setup.headlessSystems);
        if (setup.buildList.empty())
            m_world->Scenes().LoadBuildList(m_world->Templates().AssetRoot());
        else
            m_world->Scenes().SetBuildList(setup.buildList);
        m_store = std::make_unique<TestStore>(*m_world, std::move(setup.contents));
    }
    ~PlayTestWorld() {
        m_store.reset();
        m_world.reset();
        ResetSingletons();
    }
    PlayTestWorld(const PlayTestWorld&) = delete;
    PlayTestWorld& operator=(const PlayTestWorld&) = delete;

    engine::World& World() { return *m_world; }
    TestStore& Store() { return *m_store; }
    GameManager& Game() { return *GameManager::Instance(); }
    static int FramesIn(double seconds) { return static_cast<int>(std::lround(seconds / FRAME)); }
    void Frames(int count) { m_world->RunFrames(count, FRAME); }
    void Seconds(double seconds) { Frames(FramesIn(seconds)); }

    // Compiles a scene written as text and builds it in the scene new objects go to.
    void BuildScene(const std::string& text, const std::string& name) {
        auto compiled = m_world->Templates().CompileText(text, name, true);
        m_world->InstantiateScene(*compiled, m_world->Scenes().SceneForNewObjects());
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

    std::vector<std::string> problems;

private:
    // In the game session's order: the UI before the scene's pointer routing, so UI claims first.
    void AddSystems(bool headless) {
        if (headless) m_world->AddSystem<engine::AudioSystem>();  // null device
        m_world->AddSystem<engine::UiSystem>();
        m_world->AddSystem<engine::AnimationSystem>();
        m_world->AddSystem<engine::PhysicsWorld>(*m_world);
        if (headless) m_world->AddSystem<engine::ScenePointerSystem>();
    }
    static void ResetSingletons() {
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
};
