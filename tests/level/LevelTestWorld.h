#pragma once

#include <string>
#include <vector>

#include "level/Chunks.h"
#include "level/LevelTypes.h"
#include "level/ScenarioManager.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

// A test world on the level fixtures (tests/fixtures/level) with the level types registered and
// their scenes in the build list. The level catalogue is static data that tests may replace; it
// is restored when this goes.
class LevelTestWorld {
public:
    LevelTestWorld() : m_test({.assetRoot = testsupport::Fixtures("level"), .types = RegisterLevelTypes}) {
        World().Scenes().SetBuildList({"ChunkLong", "ChunkShort", "ChunkRise", "Template", "Manager", "Palettes",
                                       "NotAPalette", "Recolour", "RecolourMisplaced", "AutoFit"});
    }
    ~LevelTestWorld() { Chunks::RestoreCatalogue(); }
    LevelTestWorld(const LevelTestWorld&) = delete;
    LevelTestWorld& operator=(const LevelTestWorld&) = delete;

    engine::World& World() { return m_test.World(); }
    // The error messages logged so far.
    std::vector<std::string> Errors() const { return m_test.Log().Messages(engine::LogLevel::Error); }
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

private:
    testsupport::TestWorld m_test;
};
