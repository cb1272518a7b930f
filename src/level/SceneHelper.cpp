/*
 * Passes scene loads and unloads by name to the current world's scene manager, testing each name
 * first except on reload, where the active scene supplies its own.
 */
#include "level/SceneHelper.h"

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

void SceneHelper::ReloadScene() {
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    engine::Scene* active = scenes.ActiveScene();
    if (!active) {
        engine::Log::Warning("SceneHelper.ReloadScene: there is no active scene to reload");
        return;
    }
    scenes.LoadSingle(active->Name());
}

bool SceneHelper::LoadSceneByName(const std::string& m_name, LoadSceneMode mode) {
    if (!IsSceneValid(m_name)) return false;
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    if (mode == LoadSceneMode::Single)
        scenes.LoadSingle(m_name);
    else
        scenes.LoadAdditive(m_name);
    return true;
}

bool SceneHelper::IsSceneValid(const std::string& m_name) {
    engine::World& world = engine::World::Current();
    // Both must hold: the name is in the build's list and its template exists, looked up as
    // "Scenes/Meadow" for a scene called Meadow.
    return world.Scenes().IsInBuild(m_name) && world.Templates().Exists("Scenes/" + m_name);
}

bool SceneHelper::UnloadScene(const std::string& m_name) {
    engine::SceneManager& scenes = engine::World::Current().Scenes();
    if (!scenes.IsLoaded(m_name)) return false;
    scenes.Unload(m_name);
    return true;
}

}  // namespace ZDGameplay
