#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Scene.h"

namespace engine {

class World;

// Progress of an asynchronous scene load or unload. Callbacks added with OnCompleted run when it
// completes (at once when it already has).
class SceneOperation {
public:
    explicit SceneOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}
    const std::string& SceneName() const { return m_sceneName; }
    bool IsDone() const { return m_done; }
    bool Failed() const { return m_failed; }
    void OnCompleted(std::function<void()> callback);

private:
    friend class SceneManager;
    void Complete(bool failed);
    std::string m_sceneName;
    bool m_done = false;
    bool m_failed = false;
    std::vector<std::function<void()>> m_callbacks;
};

// Scenes by name. Only names in the build's scene list (assets/Scenes/BuildScenes.json) are ever
// loaded, and a name is only ever looked up in that list, never turned into a path by itself.
// Loads are asynchronous: a scene requested in one frame comes into existence at the start of a
// later frame, requests in the order they were made. Unloading is asynchronous too: the scene's
// objects are destroyed at the end of the frame after the request.
class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();

    // Reads the build's scene list; the first entry is the start-up scene.
    void LoadBuildList(const std::string& assetRoot);
    void SetBuildList(std::vector<std::string> names) { m_buildList = std::move(names); }
    const std::vector<std::string>& BuildList() const { return m_buildList; }
    bool IsInBuild(const std::string& name) const;
    int BuildIndex(const std::string& name) const;  // -1 when not in the build

    bool IsLoaded(const std::string& name) const;
    Scene* GetScene(const std::string& name) const;   // a loaded (or loading) scene, or nullptr
    Scene* ActiveScene() const { return m_active; }
    void SetActiveScene(Scene& scene) { m_active = &scene; }
    Scene& PersistentScene() { return *m_persistent; }
    std::vector<Scene*> LoadedScenes() const;

    // A name outside the build list logs an error and answers an operation that has failed.
    std::shared_ptr<SceneOperation> LoadAdditive(const std::string& name);
    // Replaces every loaded scene (objects kept across scene loads stay) with this one.
    std::shared_ptr<SceneOperation> LoadSingle(const std::string& name);
    // A scene that is not loaded logs a warning and answers a failed operation.
    std::shared_ptr<SceneOperation> Unload(const std::string& name);
    // Loads a scene at once, without waiting for a frame (start-up, tests).
    Scene& LoadNow(const std::string& name);
    // The scene that objects created at run time without a parent join.
    Scene& SceneForNewObjects();

    // Called by the World: pending loads at the start of the frame, pending unloads at its end.
    void ProcessLoads();
    void ProcessUnloads();
    // Names of the loads and unloads still waiting.
    size_t PendingCount() const { return m_loads.size() + m_unloads.size(); }

private:
    struct Request {
        std::string name;
        bool single = false;
        long frameRequested = 0;
        std::shared_ptr<SceneOperation> operation;
    };
    Scene& Instantiate(const std::string& name);
    void RemoveScene(Scene* scene);

    World& m_world;
    std::vector<std::string> m_buildList;
    std::vector<std::unique_ptr<Scene>> m_scenes;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    std::deque<Request> m_loads;
    std::deque<Request> m_unloads;
    int m_nextHandle = 1;
};

}  // namespace engine
