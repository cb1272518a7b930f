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
#include "play/gunpowder/Gunpowder.h"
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
#include "ui/ScreenManager.h"

// The game's own content (assets/) in a World with every engine and game type, the systems of a
// headless run and the store on memory: the game manager with its canvas and the game camera, as
// the game scene has them. With `levels` the scenario manager plays the authored levels in
// order (LOAD_SIMPLE) and the current one is built at Start; without, no level is built and the
// test places templates itself on a bare floor. Every singleton starts fresh.
class ContentTestWorld {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit ContentTestWorld(bool levels = false) : m_levels(levels) {
        engine::RegisterEngineTypes(m_registry);
        RegisterGameTypes(m_registry);
        ResetSingletons();
        m_world = std::make_unique<engine::World>(m_registry);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level != engine::LogLevel::Info) problems.push_back(line.message);
        });
        m_world->AddSystem<engine::AudioSystem>();  // null device
        m_world->AddSystem<engine::UiSystem>();
        m_world->AddSystem<engine::AnimationSystem>();
        m_world->AddSystem<engine::PhysicsWorld>(*m_world);
        m_world->AddSystem<engine::ScenePointerSystem>();
        m_world->Scenes().LoadBuildList(m_world->Templates().AssetRoot());
        m_store = std::make_unique<TestStore>(*m_world);
    }
    ~ContentTestWorld() {
        m_store.reset();
        m_world.reset();
        ResetSingletons();
    }

    // Builds the game scene's managers and camera; with levels, the current level's chunk scene
    // comes into existence during the frames run here.
    void Start() {
        std::string scene = R"({"objects": [
          {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "CanvasScaler", "referenceResolution": [1080, 1920]}]},
          {"name": "Palettes", "components": [{"type": "ProjectPaletteManager", "m_palettes": [
            "Data/Palettes/Meadow", "Data/Palettes/Sunset", "Data/Palettes/Lagoon", "Data/Palettes/Lavender"]}]},)";
        if (m_levels)
            scene += R"({"name": "ScenarioManager", "components": [{"type": "ScenarioManager", "m_loader": "LOAD_SIMPLE", "m_loopedLevelbuffer": 10}]},)";
        scene += R"({"name": "GameManager", "components": [{"type": "GameManager", "m_canvas": "/Canvas"}]},
          {"name": "Main Camera", "template": "Prefabs/GameCamera"}]})";
        auto compiled = m_world->Templates().CompileText(scene, "content-test-game-scene", true);
        m_world->InstantiateScene(*compiled, m_world->Scenes().SceneForNewObjects());
        Frames(2);
    }
    // A plain floor on layer 9 (12 x 16 around the origin, top at y = 0) for tests without levels.
    engine::SceneObject& Floor() {
        auto t = m_world->Templates().CompileText(R"({"name": "TestFloor", "layer": 9, "position": [0, -0.2, 0],
            "scale": [12, 0.4, 16], "components": [{"type": "BoxCollider"}]})", "test-floor", false);
        return m_world->Instantiate(*t);
    }
    engine::SceneObject& Place(const std::string& prefab, const engine::Vector3& position, float yawDegrees = 0) {
        return m_world->Instantiate(engine::TemplateRef(prefab), position, engine::Quaternion::Euler(0, yawDegrees, 0));
    }
    // A grain of the game's template dropped from 1.2 above the floor point (x, z).
    Gunpowder& Grain(float x, float z) {
        return *Place("Prefabs/Gunpowder", {x, 1.2f, z}).GetComponent<Gunpowder>();
    }
    // A straight line of grains from `from` to `to` on the floor, `spacing` apart, given time to rest.
    std::vector<Gunpowder*> Trail(engine::Vector3 from, engine::Vector3 to, float spacing) {
        std::vector<Gunpowder*> grains;
        int n = static_cast<int>(std::floor(engine::Vector3::Distance(from, to) / spacing));
        for (int i = 0; i <= n; ++i) {
            engine::Vector3 p = engine::Vector3::Lerp(from, to, n == 0 ? 0.0f : float(i) / float(n));
            grains.push_back(&Grain(p.x, p.z));
        }
        Seconds(0.6);
        return grains;
    }

    engine::World& World() { return *m_world; }
    GameManager& Game() { return *GameManager::Instance(); }
    void Frames(int count) { m_world->RunFrames(count, FRAME); }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / FRAME))); }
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
    static void ResetSingletons() {
        GameManager::ResetForTests();
        ZDGameplay::ScenarioManager::ResetForTests();
        ZDGameplay::GameProgressManager::ResetForTests();
        ZDGameplay::SimplePaletteManager::ResetForTests();
        ZDUserInterface::ScreenManager::ResetForTests();
        GameplayEventLog::Uninstall();
        Chunks::RestoreCatalogue();
    }

    bool m_levels;
    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
    std::unique_ptr<TestStore> m_store;
};
