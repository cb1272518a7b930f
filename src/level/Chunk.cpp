#include "level/Chunk.h"

#include "level/ScenarioManager.h"
#include "platform/scene/SceneObject.h"

namespace ZDGameplay {

void Chunk::OnCreate() {
    // The manager is asked for first so that a chunk loaded before any generation (a test, a
    // designer's scene) still finds one; it then simply sits at the start position.
    ScenarioManager* manager = ScenarioManager::Instance();
    if (!manager) return;
    GetTransform().SetPosition(ScenarioManager::NextChunkPosition());
    manager->RegisterChunk(*this);
}

}  // namespace ZDGameplay
