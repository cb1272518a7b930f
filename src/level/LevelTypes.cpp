#include "level/LevelTypes.h"

#include "level/Chunk.h"
#include "level/ScenarioDifficulty.h"
#include "level/ScenarioManager.h"
#include "platform/scene/TypeRegistry.h"

void RegisterLevelTypes(engine::TypeRegistry& registry) {
    ScenarioDifficulty::Register(registry);
    ZDGameplay::ScenarioManager::RegisterEnums(registry);
    registry.Register<ZDGameplay::ScenarioManager>("ScenarioManager");
    registry.Register<ZDGameplay::Chunk>("Chunk");
}
