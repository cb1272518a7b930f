#include "platform/physics/Joint.h"

#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace engine {

Joint::Joint() { SetReceivesFrameCalls(false); }

Joint::~Joint() {
    if (m_physics) m_physics->RemoveJoint(*this);
}

void Joint::OnEnable() {
    if (PhysicsWorld* physics = PhysicsWorld::Find(GetWorld())) physics->AddJoint(*this);
}

void Joint::OnDisable() {
    if (m_physics) m_physics->RemoveJoint(*this);
}

}  // namespace engine
