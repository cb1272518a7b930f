#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/ColliderShape.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderState;
class PhysicsScene;
}  // namespace physics_detail

// Base of the collider components (box, sphere, capsule, mesh). A collider takes part in
// physics while it is enabled and its object is active, and only in a World that has a
// PhysicsWorld system. It belongs to the nearest enabled Rigidbody on its own object or up its
// parents (that body moves it); without one it is scenery that follows its transform.
//
// A trigger collider has no physical response: it reports OnTriggerEnter/Exit to the components of
// both objects for every collider it overlaps, provided at least one of the two has a body.
// Switching a collider off forgets its pairs without exit events; switching it on reports enter for
// what overlaps it at the next physics step.
//
// The object's scale applies: see each collider type. Setters may be called at any time; the
// change reaches the physics at the next step or query.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    // Offset of the shape from the object's origin, in the object's local space.
    const Vector3& Center() const { return m_center; }
    void SetCenter(const Vector3& center);

    // The body that moves this collider, or nullptr for scenery.
    Rigidbody* AttachedRigidbody() const;
    // World-space box around the collider as the physics sees it now; an empty box at the
    // object's position while the collider takes no part in physics.
    Bounds WorldBounds() const;
    // The geometry in local space, before scale.
    virtual ColliderShape Shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Collider();
    // Subclasses call this after a setter changed the geometry.
    void ShapeChanged();

    template <class T>
    static void DescribeCollider(ComponentType<T>& t) {
        t.Field("m_isTrigger", &Collider::m_isTrigger).Field("m_center", &Collider::m_center);
    }

    Vector3 m_center;
    bool m_isTrigger = false;

private:
    friend class PhysicsWorld;
    friend class physics_detail::PhysicsScene;

    PhysicsWorld* m_physics = nullptr;             // set while registered
    physics_detail::ColliderState* m_state = nullptr;
};

}  // namespace engine
