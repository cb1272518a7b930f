#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;
struct Collision;
struct PointerEvent;

// Where a component is in its life. The World moves it along (ComponentLifecycle) and runs the
// handler named on each arrow on the way:
//
//   Attached --OnCreate--> Created --OnEnable--> Starting --OnFirstFrame--> Running
//                            ^  \_____OnDisable_____/                     |     ^
//                            |                                  OnDisable |     | OnEnable
//                            |                                            v     |
//                            |                                           Stopped
//   every state --(OnDisable when enabled, then OnDestroyed when created)--> Destroyed
//
// "Enabled" here is Starting or Running: the component is enabled and its object active.
enum class ComponentState : uint8_t {
    Attached,   // on its object, whose activation has not reached it: no handler has run
    Created,    // OnCreate ran; not enabled and active; its first frame is still to come
    Starting,   // OnEnable ran; OnFirstFrame comes in the next first-frame stage
    Running,    // OnEnable and OnFirstFrame ran: takes the per-frame calls
    Stopped,    // its first frame has been; not enabled and active now
    Destroyed,  // OnDestroyed ran, or it went before it was created; no handler runs again
};

// Behaviour attached to a scene object. The World calls the handlers below; the frame order is
// documented in World.h. Handlers are only called while the component's object exists; which of
// them run depends on the object being active and the component enabled:
//   OnCreate        once, when the object is first active in the hierarchy (inside the copy or
//                   activation call that made it so)
//   OnEnable        after OnCreate, and whenever the component becomes enabled and active
//   OnDisable       when it stops being enabled and active, and before OnDestroyed
//   OnFirstFrame    once, before its first OnUpdate, in the frame after it was enabled
//   OnUpdate        every frame, while enabled and active
//   OnLateUpdate    every frame after all OnUpdate calls, frame routines and animators
//   OnPhysicsStep   every fixed physics step, before the physics engine moves the bodies
//   OnTriggerEnter/Exit, OnContactEnter   after a physics step, with the other object's collider
//   OnPointer*      pointer events on the object's colliders (or UI rectangles)
//   OnDestroyed     once, when the object or component is removed (only if OnCreate ran)
//   OnTransformChildrenChanged   when a child was added, removed or reordered
class Component : public Object {
public:
    ~Component() override;

    SceneObject& GetSceneObject() const { return *m_object; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const std::string& Name() const;  // the scene object's name

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    // Component lookups on this component's object and around it (see SceneObject).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Frame routines run on this component: they stop, without running their remaining code, when
    // the object is destroyed or deactivated. The routine runs up to its first wait before
    // StartRoutine returns.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    ComponentState State() const { return m_state; }

protected:
    Component() = default;
    // Engine components (colliders, bodies, renderers) that never need per-frame calls say so in
    // their constructor, which keeps them off the frame list. A created component that has no more
    // use for them may leave it at any time (a grain at rest), and join it again at its end.
    void SetReceivesFrameCalls(bool receives);

public:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnFirstFrame() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnContactEnter(const Collision& /*contact*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*event*/) {}
    virtual void OnPointerExit(const PointerEvent& /*event*/) {}
    virtual void OnPointerDown(const PointerEvent& /*event*/) {}
    virtual void OnPointerUp(const PointerEvent& /*event*/) {}
    virtual void OnPointerClick(const PointerEvent& /*event*/) {}
    virtual void OnDestroyed() {}
    virtual void OnTransformChildrenChanged() {}

private:
    friend class SceneObject;
    friend class World;
    friend class ComponentLifecycle;
    friend class RoutineScheduler;

    SceneObject* m_object = nullptr;
    bool m_enabled = true;  // the component's own flag (SetEnabled)
    ComponentState m_state = ComponentState::Attached;
    bool m_receivesFrameCalls = true;
    size_t m_frameIndex = SIZE_MAX;  // slot in the frame list
    std::vector<RoutineId> m_routineIds;  // frame routines started here; some may have finished
};

}  // namespace engine

// The lookups above are defined with SceneObject.
#include "platform/scene/SceneObject.h"
