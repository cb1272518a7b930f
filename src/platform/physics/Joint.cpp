/*
 * Keeps a joint registered with its World's physics while it is enabled. Each setter stores its
 * value and then registers the joint anew, because a change takes effect by a rebuild; while
 * m_physics is null the value simply waits for the next enable.
 */
#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace engine {

Joint::Joint() { SetReceivesFrameCalls(false); }

Joint::~Joint() {
    if (m_physics) m_physics->RemoveJoint(*this);
}

void Joint::SetConnectedBody(Rigidbody* body) {
    m_connectedBody = body;
    Changed();
}

void Joint::SetAnchor(const Vector3& anchor) {
    m_anchor = anchor;
    Changed();
}

void Joint::SetAxis(const Vector3& axis) {
    m_axis = axis;
    Changed();
}

void Joint::SetEnableCollision(bool enable) {
    m_enableCollision = enable;
    Changed();
}

void Joint::Changed() {
    if (!m_physics) return;
    // RemoveJoint sets m_physics to null, so AddJoint needs this copy.
    PhysicsWorld* physics = m_physics;
    physics->RemoveJoint(*this);
    physics->AddJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->AddJoint(*this);
}

void Joint::OnDisable() {
    if (m_physics) m_physics->RemoveJoint(*this);
}

}  // namespace engine
