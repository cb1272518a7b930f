#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeRegistry.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyState;
class PhysicsScene;
}  // namespace physics_detail

// A physics body: it moves its object and every collider on it or below it (down to the next
// body). Dynamic bodies are moved by gravity, forces, contacts and joints, and write their object's
// world position and rotation after each physics step; kinematic bodies follow their transform and
// push dynamic bodies without being pushed. Setting the object's position moves a dynamic body too
// (it keeps its velocity).
//
// The body exists while the component is enabled and its object active, in a World with a
// PhysicsWorld. Values set before that (velocity, forces are dropped) are applied when it comes
// into existence. All setters may be called at any time outside the physics step itself.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return m_mass; }
    void SetMass(float mass);  // kilograms; values <= 0 are refused with an error log
    // Linear damping: the velocity loses drag x step of itself per step. 0: none.
    float Drag() const { return m_drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return m_useGravity; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return m_isKinematic; }
    // Switching to dynamic starts the body at rest; switching to kinematic stops it where it is.
    void SetKinematic(bool kinematic);

    // World units per second; radians per second about each world axis. Ignored while kinematic
    // (a kinematic body's velocity is its transform's movement).
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& velocity);
    // Pushes a dynamic body at its centre (its object's origin); nothing on a kinematic body.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Position and rotation of the body as the physics last saw them (its object's world values;
    // a body kept out of the simulation reads its transform).
    Vector3 Position() const;
    Quaternion Rotation() const;
    bool IsSleeping() const;
    void WakeUp();

    static void Describe(ComponentType<Rigidbody>& t);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class physics_detail::PhysicsScene;

    void Changed();

    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    Vector3 m_velocity;         // applied when the body comes into existence
    Vector3 m_angularVelocity;

    PhysicsWorld* m_physics = nullptr;
    physics_detail::BodyState* m_state = nullptr;
};

}  // namespace engine
