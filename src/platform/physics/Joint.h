#pragma once

#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct JointState;
class PhysicsScene;
}  // namespace physics_detail

// Base of the joints. A joint ties the Rigidbody on its own object to `connectedBody` (or to a
// fixed point in the world when that is empty) at `anchor`, a point in the object's local space.
// The joint's frame is taken from where the two bodies are when the joint first comes into
// existence. A joint needs a Rigidbody on its own object; without one it logs an error naming the
// object and does nothing. Bodies joined to something are always simulated, kinematic or not.
class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* ConnectedBody() const { return m_connectedBody.Get(); }
    const Vector3& Anchor() const { return m_anchor; }
    const Vector3& Axis() const { return m_axis; }
    // Whether the two joined bodies collide with each other.
    bool EnableCollision() const { return m_enableCollision; }
    // Changing a joint rebuilds it from where the bodies are at the next step.
    void SetConnectedBody(Rigidbody* body);
    void SetAnchor(const Vector3& anchor);
    void SetAxis(const Vector3& axis);
    void SetEnableCollision(bool enable);

    void OnEnable() override;
    void OnDisable() override;

protected:
    Joint();
    // Subclasses call this after a setter.
    void Changed();

    template <class T>
    static void DescribeJoint(ComponentType<T>& t) {
        t.Field("m_connectedBody", &Joint::m_connectedBody)
            .Field("m_anchor", &Joint::m_anchor)
            .Field("m_axis", &Joint::m_axis)
            .Field("m_enableCollision", &Joint::m_enableCollision);
    }

    Ref<Rigidbody> m_connectedBody;
    Vector3 m_anchor;               // local space of this object
    Vector3 m_axis{1, 0, 0};        // local space of this object; hinge axis or twist axis
    bool m_enableCollision = false;

private:
    friend class PhysicsWorld;
    friend class physics_detail::PhysicsScene;

    PhysicsWorld* m_physics = nullptr;
    physics_detail::JointState* m_state = nullptr;
};

}  // namespace engine
