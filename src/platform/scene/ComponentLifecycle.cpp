/*
 * Drives the component state machine, setting the new state before the matching handler runs, so a
 * handler that re-enters these methods sees the state already reached. Creation fills the frame
 * list, whose slots m_frameIndex mirrors; enabling fills the queue that RunFirstFrames drains.
 * Leaving only nulls a slot, and CompactFrameList closes the gaps later.
 */
#include "platform/scene/ComponentLifecycle.h"

#include "platform/scene/ComponentSnapshot.h"
#include "platform/scene/RoutineScheduler.h"
#include "platform/scene/SceneObject.h"

namespace engine {
void ComponentLifecycle::CreateAndEnable(SceneObject& object) {
    for (Component* c : ComponentSnapshot(object.Components())) {
        // An earlier component's handler may have destroyed this one or deactivated the object, so
        // the conditions are tested afresh for each entry.
        if (c->m_state == ComponentState::Destroyed || c->IsDestroyRequested() || !object.ActiveInHierarchy()) continue;
        if (c->m_state == ComponentState::Attached) {
            c->m_state = ComponentState::Created;
            if (c->m_receivesFrameCalls && c->m_frameIndex == SIZE_MAX) {
                c->m_frameIndex = m_frameComponents.size();
                m_frameComponents.push_back(c);
            }
            m_handlers.Call(*c, "OnCreate", [c] { c->OnCreate(); });
        }
        // OnCreate may have switched the component or object off; if it already enabled the
        // component, Enable finds it Starting and returns.
        if (c->m_enabled && object.ActiveInHierarchy()) Enable(*c);
    }
}

// OnDisable runs on all the objects before routines stop, so a routine such a handler starts on
// them stops too.
void ComponentLifecycle::Disable(const std::vector<SceneObject*>& objects) {
    for (SceneObject* o : objects)
        for (Component* c : ComponentSnapshot(o->Components())) DisableNow(*c);
    // Frame routines stop with their object's deactivation.
    for (SceneObject* o : objects)
        for (const auto& c : o->Components()) m_routines.StopAll(*c);
}

void ComponentLifecycle::FrameCallsChanged(Component& c) {
    if (c.m_state == ComponentState::Attached || c.m_state == ComponentState::Destroyed) return;
    if (!c.m_receivesFrameCalls && c.m_frameIndex != SIZE_MAX) {
        // Erasing would shift later slots: removing B from A, B, C leaves A, null, C, and C keeps
        // index 2.
        m_frameComponents[c.m_frameIndex] = nullptr;
        c.m_frameIndex = SIZE_MAX;
    } else if (c.m_receivesFrameCalls && c.m_frameIndex == SIZE_MAX) {
        c.m_frameIndex = m_frameComponents.size();
        m_frameComponents.push_back(&c);
    }
}

void ComponentLifecycle::EnabledChanged(Component& c) {
    if (c.m_state == ComponentState::Attached || c.m_state == ComponentState::Destroyed ||
        !c.GetSceneObject().ActiveInHierarchy())
        return;
    if (c.m_enabled)
        Enable(c);
    else
        DisableNow(c);
}

// Created -> Starting (its first frame is queued) or Stopped -> Running; then OnEnable.
void ComponentLifecycle::Enable(Component& c) {
    if (c.m_state == ComponentState::Created) {
        c.m_state = ComponentState::Starting;
        // Disabling and re-enabling before the first frame queues a second entry; the first one
        // handled moves the component to Running, so the other is skipped.
        m_firstFrameQueue.emplace_back(&c);
    } else if (c.m_state == ComponentState::Stopped) {
        c.m_state = ComponentState::Running;
    } else {
        return;
    }
    m_handlers.Call(c, "OnEnable", [&c] { c.OnEnable(); });
}

// Starting -> Created or Running -> Stopped; then OnDisable.
void ComponentLifecycle::DisableNow(Component& c) {
    if (c.m_state == ComponentState::Starting)
        c.m_state = ComponentState::Created;
    else if (c.m_state == ComponentState::Running)
        c.m_state = ComponentState::Stopped;
    else
        return;
    m_handlers.Call(c, "OnDisable", [&c] { c.OnDisable(); });
}

void ComponentLifecycle::DisableForDestruction(Component& c) { DisableNow(c); }

void ComponentLifecycle::Destroy(Component& c) {
    DisableNow(c);
    // Read after DisableNow, because OnDisable may itself have led to the destruction.
    ComponentState was = c.m_state;
    if (was == ComponentState::Destroyed) return;
    c.m_state = ComponentState::Destroyed;
    if (was != ComponentState::Attached) m_handlers.Call(c, "OnDestroyed", [&c] { c.OnDestroyed(); });
}

void ComponentLifecycle::Retire(Component& c) {
    c.m_state = ComponentState::Destroyed;
    m_routines.StopAll(c);
    if (c.m_frameIndex != SIZE_MAX) {
        m_frameComponents[c.m_frameIndex] = nullptr;
        c.m_frameIndex = SIZE_MAX;
    }
    c.GetLifeline()->alive = false;
}

void ComponentLifecycle::RunFirstFrames() {
    std::vector<Ref<Component>> queue;
    // Components enabled by an OnFirstFrame handler land in the emptied member queue and wait for
    // the next call.
    queue.swap(m_firstFrameQueue);
    for (const Ref<Component>& ref : queue) {
        Component* c = ref.Get();
        if (!c || c->m_state != ComponentState::Starting) continue;
        // Set first, so a disable inside OnFirstFrame leads to Stopped, not back to Created and a
        // second first frame.
        c->m_state = ComponentState::Running;
        m_handlers.Call(*c, "OnFirstFrame", [c] { c->OnFirstFrame(); });
    }
}

void ComponentLifecycle::CompactFrameList() {
    // Keeps the order: A, null, C becomes A, C with C at 1. Running this inside ForEachRunning
    // would break its fixed count.
    size_t out = 0;
    for (Component* c : m_frameComponents) {
        if (!c) continue;
        c->m_frameIndex = out;
        m_frameComponents[out++] = c;
    }
    m_frameComponents.resize(out);
}

}  // namespace engine
