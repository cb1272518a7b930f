/*
 * Queues scene loads and unloads by name and carries them out in later frames, reporting back
 * through a shared operation object. A request is checked at once, then waits in a first-in,
 * first-out queue stamped with its frame number; ProcessLoads and ProcessUnloads handle only
 * stamps older than the current frame. Two flags on each scene carry the state between them:
 * m_unloading hides it from lookups, and m_loaded going false lets the final sweep free it once
 * its root list is empty.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/scene/ContentError.h"
#include "platform/scene/World.h"

namespace engine {

// An operation that failed its first check is already done when the caller receives it, so the
// callback runs inside this call. Callbacks get no result and have to read Failed().
void SceneOperation::OnCompleted(std::function<void()> callback) {
    if (m_done) {
        if (callback) callback();
        return;
    }
    m_callbacks.push_back(std::move(callback));
}

// The flags are set before any callback runs, so a callback sees the final result, and one it adds
// to this operation runs immediately. Moving the list out first keeps the loop on a vector nothing
// else can grow.
void SceneOperation::Complete(bool failed) {
    m_done = true;
    m_failed = failed;
    auto callbacks = std::move(m_callbacks);
    for (auto& c : callbacks)
        if (c) c();
}

// The persistent scene is held outside m_scenes, so name lookups, LoadedScenes and single-mode
// loads pass it by. It takes handle 0; the others count up from 1.
SceneManager::SceneManager(World& world)
    : m_world(world), m_persistent(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {
    m_persistent->m_loaded = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::LoadBuildList(const std::string& assetRoot) {
    std::string file = assetRoot + "/Scenes/BuildScenes.json";
    std::ifstream in(file);
    if (!in) throw ContentError(file + ": cannot be read");
    nlohmann::json doc;
    try {
        // The arguments mean no parser callback, exceptions on errors, and comments in the file
        // ignored.
        doc = nlohmann::json::parse(in, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        throw ContentError(file + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentError(file + ": expected {\"scenes\": [names]}");
    // Names gather in a local list, so a bad entry throws with the previous build list still
    // intact.
    std::vector<std::string> names;
    for (const auto& n : doc["scenes"]) {
        // A slash is refused even where the path check would accept it: "Menu" can pass,
        // "Menu/Main" cannot.
        if (!n.is_string() || !TemplateLibrary::IsSafeResourcePath("Scenes/" + n.get<std::string>()) ||
            n.get<std::string>().find('/') != std::string::npos)
            throw ContentError(file + ": field 'scenes': " + n.dump() + " is not a scene name");
        names.push_back(n.get<std::string>());
    }
    m_buildList = std::move(names);
}

bool SceneManager::IsInBuild(const std::string& name) const { return BuildIndex(name) >= 0; }

// A name listed twice gives its first position.
int SceneManager::BuildIndex(const std::string& name) const {
    auto it = std::find(m_buildList.begin(), m_buildList.end(), name);
    return it == m_buildList.end() ? -1 : static_cast<int>(it - m_buildList.begin());
}

// Skipping scenes that are unloading lets a name be loaded again while its old instance is still
// going away; the lookup then finds the new one.
Scene* SceneManager::GetScene(const std::string& name) const {
    for (const auto& s : m_scenes)
        if (s->m_name == name && !s->m_unloading) return s.get();
    return nullptr;
}

bool SceneManager::IsLoaded(const std::string& name) const {
    Scene* s = GetScene(name);
    return s && s->m_loaded;
}

std::vector<Scene*> SceneManager::LoadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : m_scenes)
        if (s->m_loaded && !s->m_unloading) out.push_back(s.get());
    return out;
}

Scene& SceneManager::SceneForNewObjects() {
    // Falls back from the active scene to the first loaded one that is not unloading, which
    // becomes active as a side effect.
    if (m_active && !m_active->m_unloading) return *m_active;
    for (const auto& s : m_scenes)
        if (s->m_loaded && !s->m_unloading) return *(m_active = s.get());
    // Objects made before any scene is loaded (tests, tools) go to a scene of their own.
    m_scenes.push_back(std::make_unique<Scene>("Untitled", m_nextHandle++));
    m_scenes.back()->m_loaded = true;
    m_active = m_scenes.back().get();
    return *m_active;
}

std::shared_ptr<SceneOperation> SceneManager::LoadAdditive(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(name);
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list");
        op->Complete(true);
        return op;
    }
    // The stamp holds the request back for the rest of this frame: one made in frame 7 is passed
    // over by ProcessLoads in frame 7 and handled in frame 8.
    m_loads.push_back({name, false, m_world.GetTime().FrameCount(), op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::LoadSingle(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(name);
    if (!IsInBuild(name)) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it is not in the build's scene list");
        op->Complete(true);
        return op;
    }
    m_loads.push_back({name, true, m_world.GetTime().FrameCount(), op});
    return op;
}

std::shared_ptr<SceneOperation> SceneManager::Unload(const std::string& name) {
    auto op = std::make_shared<SceneOperation>(name);
    Scene* scene = GetScene(name);
    if (!scene || !scene->m_loaded) {
        Log::Warning("Scene '" + name + "' is not loaded and cannot be unloaded");
        op->Complete(true);
        return op;
    }
    // Marked now rather than when the request is processed, so the scene disappears from lookups
    // and stops receiving new objects at once. A second Unload finds it no more and fails, unless
    // another instance has the same name.
    scene->m_unloading = true;
    if (m_active == scene) m_active = nullptr;
    m_unloads.push_back({name, false, m_world.GetTime().FrameCount(), op});
    return op;
}

Scene& SceneManager::Instantiate(const std::string& name) {
    // Fetched before the Scene is made, so a ContentError thrown here leaves m_scenes unchanged.
    auto compiled = m_world.Templates().GetScene("Scenes/" + name);
    m_scenes.push_back(std::make_unique<Scene>(name, m_nextHandle++));
    Scene& scene = *m_scenes.back();
    // Loaded and, if there is no active scene, active before its objects are made, so code running
    // during instantiation already finds it.
    scene.m_loaded = true;
    if (!m_active) m_active = &scene;
    m_world.InstantiateScene(*compiled, scene);
    return scene;
}

// Unlike the queued loads, this reports an unknown name by throwing, and a ContentError reaches
// the caller.
Scene& SceneManager::LoadNow(const std::string& name) {
    if (!IsInBuild(name)) throw std::invalid_argument("scene '" + name + "' is not in the build's scene list");
    return Instantiate(name);
}

void SceneManager::ProcessLoads() {
    long frame = m_world.GetTime().FrameCount();
    // Requests of earlier frames only; requests made while loading wait for the next frame.
    while (!m_loads.empty() && m_loads.front().frameRequested < frame) {
        // Taken off the queue before the work starts, because completion callbacks may queue
        // further requests.
        Request r = std::move(m_loads.front());
        m_loads.pop_front();
        if (r.single) {
            for (const auto& s : m_scenes)
                if (!s->m_unloading) {
                    // Scenes already unloading are skipped; their roots are left to the unload
                    // that marked them.
                    s->m_unloading = true;
                    for (SceneObject* root : s->m_roots) m_world.Destroy(*root);
                }
            m_active = nullptr;
        }
        try {
            Scene& scene = Instantiate(r.name);
            if (r.single) m_active = &scene;
            r.operation->Complete(false);
        } catch (const ContentError& e) {
            // Only content errors become a failed operation, after which the loop goes on with the
            // next request; other exceptions leave this method.
            Log::Error(std::string("Scene '") + r.name + "' failed to load: " + e.what());
            r.operation->Complete(true);
        }
    }
}

void SceneManager::ProcessUnloads() {
    long frame = m_world.GetTime().FrameCount();
    while (!m_unloads.empty() && m_unloads.front().frameRequested < frame) {
        Request r = std::move(m_unloads.front());
        m_unloads.pop_front();
        for (auto& s : m_scenes)
            if (s->m_name == r.name && s->m_unloading) {
                // A copy, so changes to the scene's root list during Destroy cannot disturb the
                // loop.
                std::vector<SceneObject*> roots = s->m_roots.Items();
                for (SceneObject* root : roots) m_world.Destroy(*root);
                RemoveScene(s.get());
                break;
            }
        r.operation->Complete(false);
    }
    // Scenes emptied by a single-mode load.
    for (auto& s : m_scenes)
        if (s->m_unloading && s->m_roots.Empty() && !std::any_of(m_unloads.begin(), m_unloads.end(), [&](auto& u) {
                return u.name == s->m_name;
            }))
            s->m_loaded = false;
    // Both conditions matter: a loaded scene with no objects stays, and an unloaded one stays
    // until its last root has left the list, which may take until a later call.
    std::erase_if(m_scenes, [](const std::unique_ptr<Scene>& s) { return !s->m_loaded && s->m_roots.Empty(); });
}

// Only clears the flag and leaves m_scenes alone, so ProcessUnloads can call it while iterating
// over that vector.
void SceneManager::RemoveScene(Scene* scene) {
    scene->m_loaded = false;
    // Its roots are destroyed at the end of this frame; until then they keep pointing at the scene,
    // which stays allocated until they are gone.
}

}  // namespace engine
