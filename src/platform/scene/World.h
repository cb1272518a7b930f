#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/app/Input.h"
#include "platform/app/ReportSections.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentLifecycle.h"
#include "platform/scene/EngineSystem.h"
#include "platform/scene/HandlerDispatcher.h"
#include "platform/scene/Routine.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/ServiceTable.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class ApplicationEvents;
class SettingsStore;

struct WorldOptions {
    std::string assetRoot;   // folder of templates, scenes and data; empty: the repository's assets/ (FUSELINE_ASSET_DIR)
    uint32_t seed = 5489u;   // the shared random source's first seed
    float fixedStep = 1.0f / 60.0f;
};

// The running game world: every scene object, the frame loop and the engine's services (time,
// random source, log, input, screen, settings store, application events, scenes, templates).
//
// There is one World at a time; it is the engine's one global, reachable as World::Current() so
// that the game's static helpers and singletons can find it, exactly as they would find a game
// engine. Creating a World makes it current and its log the current log; destroying it clears
// both. Creating a World while another lives throws std::logic_error and leaves the live one
// current: two Worlds would share every static helper, so a test or tool that wants a fresh World
// ends the old one first. Everything the game keeps "once per process" (singleton instances,
// access objects, the start-up guard, the camera list) lives in the World's service table, so it
// goes with the World and the next World starts clean.
//
// Frame order (Tick), fixed and relied on by the game:
//   1. scene loads requested in earlier frames come into existence (creation handlers run)
//   2. input is read; systems' OnInput (pointer events on UI and scene objects)
//   3. fixed physics steps for the elapsed game time: OnPhysicsStep handlers, then the systems'
//      OnFixedStep (bodies move; trigger and contact handlers)
//   4. OnFirstFrame of components enabled since the last frame
//   5. OnUpdate
//   6. frame routines
//   7. systems' OnAnimate (animators, and the component operations their events call)
//   8. OnLateUpdate ("after all per-frame work")
//   9. systems' OnRender
//  10. end of frame: delayed destructions that are due, then every destruction requested during
//      the frame (disable and destruction handlers, children first), then pending scene unloads;
//      systems' OnEndOfFrame
// Objects and components created during a stage take part from the next frame's stages on (their
// creation and enable handlers have already run).
class World {
public:
    World(const TypeRegistry& registry, WorldOptions options = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The current World; throws std::logic_error when there is none. Inline: the game's static
    // helpers and singletons ask for it many times a frame.
    static World& Current() {
        if (!s_current) ThrowNoCurrentWorld();
        return *s_current;
    }
    static World* CurrentOrNull() { return s_current; }

    // Runs one frame with the given real seconds since the last one.
    void Tick(float realDeltaSeconds);
    // Runs frames of exactly `step` seconds (tests, the headless runner).
    void RunFrames(int count, float step = 1.0f / 60.0f);

    // Services.
    const TypeRegistry& Types() const { return m_registry; }
    TemplateLibrary& Templates() { return m_templates; }
    SceneManager& Scenes() { return *m_scenes; }
    Time& GetTime() { return m_time; }
    Random& GetRandom() { return m_random; }
    Log& GetLog() { return m_log; }
    Input& GetInput() { return m_input; }
    Screen& GetScreen() { return m_screen; }
    ReportSections& Report() { return m_report; }
    ApplicationEvents& Application() { return *m_application; }
    // The settings store; throws std::logic_error when none was given.
    SettingsStore& Settings();
    bool HasSettings() const { return m_settings != nullptr; }
    void SetSettings(std::unique_ptr<SettingsStore> store);
    // Objects of which the World has one per type (see ServiceTable); they go after every scene
    // object and system.
    ServiceTable& Services() { return m_services; }

    // Systems (physics, renderer, ...), one per type.
    template <class S, class... Args>
    S& AddSystem(Args&&... args) {
        auto system = std::make_unique<S>(std::forward<Args>(args)...);
        S& ref = *system;
        m_systemsByType[typeid(S)] = system.get();
        m_systems.push_back(std::move(system));
        return ref;
    }
    template <class S>
    S* GetSystem() const {
        auto it = m_systemsByType.find(typeid(S));
        return it == m_systemsByType.end() ? nullptr : static_cast<S*>(it->second);
    }

    // Objects. A new object without a parent joins the active scene.
    SceneObject& CreateObject(const std::string& name, Transform* parent = nullptr);
    // Copies a template: the root keeps its template placement relative to `parent`
    // (or the world), or takes the given world position and rotation. Creation and enable handlers
    // of the new objects run before this returns. Throws ContentError for a template that cannot
    // be loaded, and std::invalid_argument for one without exactly one root (a scene); then
    // nothing is created.
    SceneObject& Instantiate(const Template& source, Transform* parent = nullptr);
    SceneObject& Instantiate(const Template& source, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    SceneObject& Instantiate(const TemplateRef& source, Transform* parent = nullptr);
    SceneObject& Instantiate(const TemplateRef& source, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    // Builds every root of a scene template into `scene` (the scene manager's loads).
    std::vector<SceneObject*> InstantiateScene(const Template& source, Scene& scene);

    // Destruction at the end of the current frame (of the object with its children, or of one
    // component); after `delaySeconds` of game time; or at once for one component.
    void Destroy(SceneObject& object);
    void Destroy(SceneObject& object, float delaySeconds);
    void Destroy(Component& component);
    void DestroyImmediate(Component& component);
    // Moves the object's root into the persistent scene so that scene loads leave it alive.
    void KeepAcrossSceneLoads(SceneObject& object);

    // Lookups over every live object.
    template <class T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& o : m_objects)
            if (o && !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy()))
                if (T* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (o && !o->IsDestroyRequested() && (includeInactive || o->ActiveInHierarchy()))
                for (T* c : o->GetComponents<T>()) out.push_back(c);
        return out;
    }
    SceneObject* FindObject(const std::string& name) const;  // active objects only
    size_t ObjectCount() const { return m_liveObjectCount; }

    // Frame routines, owned by a component (see Component::StartRoutine).
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(RoutineId id);
    void StopRoutines(const Component& owner);
    size_t RoutineCount() const;
    // The pool their coroutine frames come from (see RoutineFramePool).
    RoutineFramePool& RoutineFrames() { return m_routines.FramePool(); }

    // Every handler call goes through the dispatcher: an exception escaping a handler or routine
    // is logged as an error naming the object, counted, and the frame goes on. Tests may ask for
    // it to be rethrown after that.
    HandlerDispatcher& Handlers() { return m_handlers; }
    void SetRethrowHandlerErrors(bool rethrow) { m_handlers.SetRethrow(rethrow); }
    int HandlerErrorCount() const { return m_handlers.ErrorCount(); }

private:
    friend class SceneObject;
    // The engine's one global: the World that is running.
    static inline World* s_current = nullptr;
    [[noreturn]] static void ThrowNoCurrentWorld();
    static const TypeRegistry& RefuseSecondWorld(const TypeRegistry& registry);

    friend class Component;
    friend class SceneManager;

    // Object table and lifecycle.
    SceneObject& NewObject(const std::string& name);
    void AddRoot(SceneObject& object, Scene& scene);
    void RemoveRoot(SceneObject& object);
    SceneObject& BuildTemplate(const Template& source, const std::vector<int>& roots, Transform* parent,
                               Scene* scene, std::vector<SceneObject*>* rootsOut);
    void Activate(SceneObject& root);        // after a build or SetActive(true)
    void Deactivate(SceneObject& root);      // SetActive(false)
    void RefreshActive(SceneObject& object, bool parentActive, std::vector<SceneObject*>& turnedOn,
                       std::vector<SceneObject*>& turnedOff);
    void ComponentAttached(Component& component);
    void ComponentEnabledChanged(Component& component);
    void ComponentFrameCallsChanged(Component& component);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void ProcessDestroyQueue();
    void CompactObjectTable();

    // Stages.
    void RunPhysicsSteps();
    void RunDelayedDestroys();

    const TypeRegistry& m_registry;
    WorldOptions m_options;
    ServiceTable m_services;
    TemplateLibrary m_templates;
    Time m_time;
    Random m_random;
    Log m_log;
    Input m_input;
    Screen m_screen;
    ReportSections m_report;
    HandlerDispatcher m_handlers{m_log, m_registry};
    RoutineScheduler m_routines{m_time, m_handlers};
    ComponentLifecycle m_lifecycle{m_handlers, m_routines};
    std::unique_ptr<ApplicationEvents> m_application;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<SceneManager> m_scenes;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;
    std::unordered_map<std::type_index, EngineSystem*> m_systemsByType;

    std::vector<std::unique_ptr<SceneObject>> m_objects;
    size_t m_liveObjectCount = 0;
    std::vector<Ref<SceneObject>> m_destroyQueue;
    std::vector<Ref<Component>> m_componentDestroyQueue;
    struct DelayedDestroy {
        double dueTime;
        Ref<SceneObject> object;
    };
    std::vector<DelayedDestroy> m_delayedDestroys;
    // Destroyed objects and components wait here until the end of the frame, so that a handler
    // that destroyed its own component still runs on valid memory.
    std::vector<std::unique_ptr<SceneObject>> m_objectGraveyard;
    std::vector<std::unique_ptr<Component>> m_componentGraveyard;
    double m_physicsAccumulator = 0;
};

}  // namespace engine
