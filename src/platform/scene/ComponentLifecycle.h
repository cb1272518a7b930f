#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/HandlerDispatcher.h"
#include "platform/scene/Ref.h"

namespace engine {

class RoutineScheduler;
class SceneObject;

// Moves components from state to state (see ComponentState) and runs the handler of each step
// through the dispatcher. Owned by the World, which calls it when objects come into existence,
// are activated, deactivated and destroyed, and in its frame stages; it keeps the frame list (the
// components that take per-frame calls) and the queue of first frames.
class ComponentLifecycle {
public:
    ComponentLifecycle(HandlerDispatcher& handlers, RoutineScheduler& routines)
        : m_handlers(handlers), m_routines(routines) {}
    ComponentLifecycle(const ComponentLifecycle&) = delete;
    ComponentLifecycle& operator=(const ComponentLifecycle&) = delete;

    // The object has become active: each component runs OnCreate (the first time) and, when
    // enabled, OnEnable. A handler may add components; those run their own as they are added.
    void CreateAndEnable(SceneObject& object);
    // The objects have stopped being active: OnDisable of each enabled component, then every
    // component's routines stop.
    void Disable(const std::vector<SceneObject*>& objects);
    // The component's enabled flag changed on a live, active object.
    void EnabledChanged(Component& c);
    // The component's wish for frame calls changed: a created one leaves the frame list (its place
    // is closed at the end of the frame) or joins it at the end, from the next stage on.
    void FrameCallsChanged(Component& c);

    // Destruction, in three steps the World orders: OnDisable when enabled; then (the component
    // reads as Destroyed) OnDestroyed when it was created; then it leaves the frame list, its
    // routines stop and references to it read as empty.
    void DisableForDestruction(Component& c);
    void Destroy(Component& c);
    void Retire(Component& c);

    // Frame stage 4: OnFirstFrame of the components enabled since the last one.
    void RunFirstFrames();
    // `f(c)` as handler `handler` of every running component, in frame-list order; components
    // that start running during the call wait for the next one.
    template <class F>
    void ForEachRunning(const char* handler, F&& f) {
        size_t n = m_frameComponents.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_frameComponents[i];
            if (!c || c->m_state != ComponentState::Running || !c->IsActiveAndEnabled()) continue;
            m_handlers.Call(*c, handler, [&] { f(*c); });
        }
    }
    // Closes the gaps destroyed components left in the frame list (end of frame).
    void CompactFrameList();

private:
    void Enable(Component& c);
    void DisableNow(Component& c);

    HandlerDispatcher& m_handlers;
    RoutineScheduler& m_routines;
    std::vector<Component*> m_frameComponents;  // nullptr: removed
    // In Starting order; an entry whose component has left Starting meanwhile is skipped.
    std::vector<Ref<Component>> m_firstFrameQueue;
};

}  // namespace engine
