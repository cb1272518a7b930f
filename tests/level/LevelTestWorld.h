#pragma once

#include <memory>
#include <string>
#include <vector>

#include "level/Chunks.h"
#include "level/LevelTypes.h"
#include "level/ScenarioManager.h"
#include "level/SimplePaletteManager.h"
#include "platform/EngineTypes.h"
#include "platform/scene/TypeRegistry.h"
#include "platform/scene/World.h"
#include "progression/GameProgressManager.h"

// A World on the level fixtures (tests/fixtures/level) with the level types registered, fresh
// scenario and palette managers and the shipped catalogue, restored afterwards.
class LevelTestWorld {
public:
    LevelTestWorld() {
        engine::RegisterEngineTypes(m_registry);
        RegisterLevelTypes(m_registry);
        ResetSingletons();
        engine::WorldOptions options;
        options.assetRoot = std::string(FUSELINE_TEST_FIXTURES) + "/level";
        m_world = std::make_unique<engine::World>(m_registry, options);
        m_world->SetRethrowHandlerErrors(true);
        m_world->GetLog().SetEchoToStderr(false);
        m_world->GetLog().AddSink([this](const engine::LogLine& line) {
            if (line.level == engine::LogLevel::Error) errors.push_back(line.message);
        });
        m_world->Scenes().SetBuildList(
            {"ChunkLong", "ChunkShort", "ChunkRise", "Template", "Manager", "Palettes", "NotAPalette", "Recolour",
             "RecolourMisplaced", "AutoFit"});
    }
    ~LevelTestWorld() {
        m_world.reset();
        ResetSingletons();
    }

    engine::World& World() { return *m_world; }
    ZDGameplay::ScenarioManager& Manager() { return *ZDGameplay::ScenarioManager::Instance(); }
    // The manager in LOAD_SIMPLE with the given loop buffer.
    ZDGameplay::ScenarioManager& Simple(int buffer) {
        Manager().Configure(ZDGameplay::ScenarioManager::Loader::LOAD_SIMPLE, nullptr, false);
        Manager().SetLoopedLevelBuffer(buffer);
        return Manager();
    }
    std::vector<std::string> Requested(int index) {
        const auto& names = Manager().LoadedChunkNames();
        auto it = names.find(index);
        return it == names.end() ? std::vector<std::string>{} : it->second;
    }

    std::vector<std::string> errors;

private:
    static void ResetSingletons() {
        ZDGameplay::ScenarioManager::ResetForTests();
        ZDGameplay::SimplePaletteManager::ResetForTests();
        ZDGameplay::GameProgressManager::ResetForTests();
        Chunks::RestoreCatalogue();
    }

    engine::TypeRegistry m_registry;
    std::unique_ptr<engine::World> m_world;
};
