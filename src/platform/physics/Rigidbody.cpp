/*
 * Stores a body's settings and passes changes to the physics, while the live motion is read from
 * and written to the Bullet body in m_state. While there is no m_state, velocities live in
 * m_velocity and m_angularVelocity, to be applied when the body comes into existence. OnDisable
 * copies the live values back there, so that motion survives a disable and enable. Settings go
 * through Changed, whereas velocities and forces act on the Bullet body directly and wake it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/bullet/BodyState.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/scene/World.h"

namespace engine {

using physics_detail::FromBt;
using physics_detail::ToBt;

Rigidbody::Rigidbody() { SetReceivesFrameCalls(false); }

Rigidbody::~Rigidbody() {
    if (m_physics) m_physics->RemoveBody(*this);
}

void Rigidbody::Describe(ComponentType<Rigidbody>& t) {
    t.Field("m_mass", &Rigidbody::m_mass)
        .Field("m_drag", &Rigidbody::m_drag)
        .Field("m_angularDrag", &Rigidbody::m_angularDrag)
        .Field("m_useGravity", &Rigidbody::m_useGravity)
        .Field("m_isKinematic", &Rigidbody::m_isKinematic);
}

void Rigidbody::OnEnable() {
    // A mass filled in from a template does not pass through SetMass, so it is checked here before
    // the body is registered. Written as a negation so that NaN fails too.
    if (!(m_mass > 0)) {
        GetWorld().GetLog().Write(LogLevel::Error,
                                  "Rigidbody: m_mass must be above 0, was " + std::to_string(m_mass) + "; using 1",
                                  &GetSceneObject());
        m_mass = 1.0f;
    }
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->AddBody(*this);
}

void Rigidbody::OnDisable() {
    // Has to happen before RemoveBody, while the Bullet body can still be read.
    if (m_state) {
        m_velocity = FromBt(m_state->body->getLinearVelocity());
        m_angularVelocity = FromBt(m_state->body->getAngularVelocity());
    }
    if (m_physics) m_physics->RemoveBody(*this);
}

void Rigidbody::Changed() {
    if (m_physics) m_physics->BodyChanged(*this);
}

void Rigidbody::SetMass(float mass) {
    // NaN is refused as well. Unlike OnEnable, which falls back to 1, this keeps the previous
    // mass.
    if (!(mass > 0)) {
        GetWorld().GetLog().Write(LogLevel::Error, "Rigidbody: mass must be above 0, was " + std::to_string(mass),
                                  &GetSceneObject());
        return;
    }
    m_mass = mass;
    Changed();
}

void Rigidbody::SetDrag(float drag) {
    m_drag = drag < 0 ? 0 : drag;
    Changed();
}

void Rigidbody::SetAngularDrag(float drag) {
    m_angularDrag = drag < 0 ? 0 : drag;
    Changed();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    m_useGravity = useGravity;
    Changed();
}

void Rigidbody::SetKinematic(bool kinematic) {
    // Setting the current value again must not reach the resets below, or it would discard the
    // stored velocities.
    if (m_isKinematic == kinematic) return;
    m_isKinematic = kinematic;
    m_velocity = Vector3::Zero();
    m_angularVelocity = Vector3::Zero();
    Changed();
}

Vector3 Rigidbody::Velocity() const { return m_state ? FromBt(m_state->body->getLinearVelocity()) : m_velocity; }

void Rigidbody::SetVelocity(const Vector3& velocity) {
    if (m_isKinematic) return;
    // Stored even without a Bullet body, so a velocity set before enabling is not lost.
    m_velocity = velocity;
    if (!m_state) return;
    m_state->body->setLinearVelocity(ToBt(velocity));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    m_state->body->activate(true);
}

Vector3 Rigidbody::AngularVelocity() const {
    return m_state ? FromBt(m_state->body->getAngularVelocity()) : m_angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& velocity) {
    if (m_isKinematic) return;
    m_angularVelocity = velocity;
    if (!m_state) return;
    m_state->body->setAngularVelocity(ToBt(velocity));
    m_state->body->activate(true);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Unlike a velocity, a force has no stored counterpart, so without a Bullet body it is
    // dropped.
    if (m_isKinematic || !m_state) return;
    btRigidBody& body = *m_state->body;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force: body.applyCentralForce(f); break;
        // Bullet divides by mass, so multiplying first cancels it: with mass 2, an acceleration of
        // 5 becomes a force of 10, which gives 5 again. VelocityChange does the same with an
        // impulse.
        case ForceMode::Acceleration: body.applyCentralForce(f * m_mass); break;
        case ForceMode::Impulse: body.applyCentralImpulse(f); break;
        case ForceMode::VelocityChange: body.applyCentralImpulse(f * m_mass); break;
    }
    body.activate(true);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (m_isKinematic || !m_state) return;
    btRigidBody& body = *m_state->body;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force: body.applyTorque(t); break;
        // For turning, the inertia tensor takes the place of mass. Bullet keeps its inverse in
        // world space, so inverting that gives the tensor, and the result turns the body by the
        // requested amount whatever its shape.
        case ForceMode::Acceleration: body.applyTorque(body.getInvInertiaTensorWorld().inverse() * t); break;
        case ForceMode::Impulse: body.applyTorqueImpulse(t); break;
        case ForceMode::VelocityChange: body.applyTorqueImpulse(body.getInvInertiaTensorWorld().inverse() * t); break;
    }
    body.activate(true);
}

// A body that is not simulated (kinematic, carrying only triggers) is wherever its transform is.
Vector3 Rigidbody::Position() const {
    if (!m_state || !m_state->inDynamics) return GetTransform().Position();
    return FromBt(m_state->body->getWorldTransform().getOrigin());
}

Quaternion Rigidbody::Rotation() const {
    if (!m_state || !m_state->inDynamics) return GetTransform().Rotation();
    return FromBt(m_state->body->getWorldTransform().getRotation());
}

bool Rigidbody::IsSleeping() const {
    // Bodies outside the simulation and kinematic ones never count as sleeping, whatever Bullet's
    // activation state says.
    return m_state && m_state->inDynamics && !m_isKinematic && !m_state->body->isActive();
}

void Rigidbody::WakeUp() {
    if (m_state) m_state->body->activate(true);
}

}  // namespace engine
