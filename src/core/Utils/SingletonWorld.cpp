/*
 * Forwards what MonoSingleton needs to engine::World. Functions given a World or a component act
 * on that one; only Current and CurrentServices go to the process's current World.
 */
#include "core/Utils/SingletonWorld.h"

#include "platform/scene/World.h"

namespace ZDCore::Utils {

engine::World& SingletonWorld::Current() { return engine::World::Current(); }

engine::ServiceTable& SingletonWorld::CurrentServices() { return engine::World::Current().Services(); }

engine::ServiceTable& SingletonWorld::Services(engine::World& world) { return world.Services(); }

engine::ApplicationEvents& SingletonWorld::Application(engine::World& world) { return world.Application(); }

// Asks for the base type and lets the predicate choose, so the caller's type stays out of the
// signature; the first match in the World's order wins.
engine::Component* SingletonWorld::FindActive(engine::World& world, bool (*matches)(const engine::Component&)) {
    for (engine::Component* component : world.FindComponents<engine::Component>())
        if (matches(*component)) return component;
    return nullptr;
}

engine::SceneObject& SingletonWorld::CreateObject(engine::World& world, const std::string& name) {
    return world.CreateObject(name);
}

void SingletonWorld::KeepAcrossSceneLoads(engine::Component& component) {
    component.GetWorld().KeepAcrossSceneLoads(component.GetSceneObject());
}

void SingletonWorld::DestroyImmediate(engine::Component& component) { component.GetWorld().DestroyImmediate(component); }

}  // namespace ZDCore::Utils
