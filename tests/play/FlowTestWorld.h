#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "level/Chunks.h"
#include "level/ScenarioManager.h"
#include "level/SimplePaletteManager.h"
#include "play/GameManager.h"
#include "play/GameplayEventLog.h"
#include "play/GameplayEvents.h"
#include "platform/EngineTypes.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "platform/ui/UiSystem.h"
#include "progression/GameProgressManager.h"
#include "progression/TestStore.h"
#include "ui/Screen.h"
#include "ui/ScreenManager.h"

// The level flow on the play fixtures (tests/fixtures/play): the game scene's managers ("Flow"),
// test screens with short wipes (clean at 0.5 s, back to the game screen at 1.0 s) and chunk
// scenes with 3, 1 (overriding the allowance to 5000), 1 and 0 enemies as levels 0 to 3. Every
// singleton starts fresh, the catalogue is restored afterwards.
class FlowTestWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit FlowTestWorld(std::shared_ptr<TestStore::Contents> contents = std::make_shared<TestStore::Contents>()) {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        ResetSingletons();
        Chunks::SimpleLevels = {"Three", "Override", "One", "Empty"};
        engine::WorldOptions options;
        options.assetRoot = std::string(FUSELINE_TEST_FIXTURES) + "/play";
        m_world = std::make_unique<engine::World>(m_registry, options);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.message);
        });
        m_world->AddSystem<engine::UiSystem>();
        m_world->AddSystem<engine::AnimationSystem>();
        m_world->AddSystem<engine::PhysicsWorld>(*m_world);
        m_world->Scenes().SetBuildList({"Flow", "Three", "Override", "One", "Empty"});
        m_store = std::make_unique<TestStore>(*m_world, std::move(contents));
    }
    ~FlowTestWorld() {
        m_store.reset();
        m_world.reset();
        ResetSingletons();
    }

    // Loads the game scene: the game manager starts up and requests the current level, whose
    // chunk comes into existence in the next frame.
    void Start() {
        m_world->Scenes().LoadNow("Flow");
        Frames(1);
    }

    engine::World& World() { return *m_world; }
    TestStore& Store() { return *m_store; }
    GameManager& Game() { return *GameManager::Instance(); }
    void Frames(int count) { m_world->RunFrames(count, FRAME); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }

    // The screen stack by template name, bottom first.
    std::vector<std::string> Screens() {
        std::vector<std::string> out;
        for (const auto& s : ZDUserInterface::ScreenManager::Instance()->GetScreenStack())
            if (s) out.push_back(s->TemplateName());
        return out;
    }
    std::string TopScreen() {
        auto screens = Screens();
        return screens.empty() ? "" : screens.back();
    }
    // The live enemies of the loaded levels, in creation order.
    template <class T>
    std::vector<T*> All() {
        return m_world->FindComponents<T>();
    }
    // Names of the gameplay events heard so far.
    std::vector<std::string> Events(const std::string& only = "") const {
        std::vector<std::string> out;
        if (GameplayEventLog* log = GameplayEventLog::Current())
            for (const auto& e : log->Entries())
                if (only.empty() || e.event == only) out.push_back(e.event);
        return out;
    }

    std::vector<std::string> problems;

private:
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
