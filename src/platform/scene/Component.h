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

    // Engine components (colliders, bodies, renderers) that never need per-frame calls say so in
    // their constructor, which keeps them off the frame lists.
    bool ReceivesFrameCalls() const { return m_receivesFrameCalls; }
    bool HasStarted() const { return m_started; }

protected:
    Component() = default;
    void SetReceivesFrameCalls(bool receives) { m_receivesFrameCalls = receives; }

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

    SceneObject* m_object = nullptr;
    bool m_enabled = true;
    bool m_created = false;     // OnCreate has run
    bool m_enabledCalled = false;  // OnEnable has run more recently than OnDisable
    bool m_started = false;     // OnFirstFrame has run
    bool m_startQueued = false;
    bool m_receivesFrameCalls = true;
    bool m_destroyed = false;   // OnDestroyed has run
    size_t m_frameIndex = SIZE_MAX;  // slot in the World's frame list
    std::vector<RoutineId> m_routineIds;  // frame routines started here; some may have finished
};

}  // namespace engine

// The lookups above are defined with SceneObject.
#include "platform/scene/SceneObject.h"
