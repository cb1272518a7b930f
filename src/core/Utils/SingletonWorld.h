#pragma once

#include <string>

namespace engine {
class ApplicationEvents;
class Component;
class SceneObject;
class ServiceTable;
class World;
}  // namespace engine

namespace ZDCore::Utils {

// The few World operations MonoSingleton needs, out of line, so that a manager's header (and
// every file that includes one) does not bring the whole World with it. Main thread only.
struct SingletonWorld {
    // World::Current(); throws std::logic_error when there is none.
    static engine::World& Current();
    // The current World's service table, where each singleton keeps its state.
    static engine::ServiceTable& CurrentServices();
    static engine::ServiceTable& Services(engine::World& world);
    static engine::ApplicationEvents& Application(engine::World& world);
    // The first component of an active object for which `matches` holds, or nullptr.
    static engine::Component* FindActive(engine::World& world, bool (*matches)(const engine::Component&));
    // A new object at the top of the active scene.
    static engine::SceneObject& CreateObject(engine::World& world, const std::string& name);
    static void KeepAcrossSceneLoads(engine::Component& component);
    static void DestroyImmediate(engine::Component& component);
};

}  // namespace ZDCore::Utils
