/*
 * Owns the Bullet world and carries bodies, scenery and joints in and out of it. A body is made by
 * CreateBody, then Rebuild takes it out, renews its compound shape and settings and puts it back
 * if it has something to simulate. Step copies transforms into Bullet, advances the world, moves
 * the free bodies itself and writes the results back. Free bodies, with neither shapes nor joints,
 * are listed in m_simulated but never added to Bullet. Transform versions tell moves made
 * elsewhere from those written here.
 */
#include "platform/physics/bullet/DynamicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyState.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/physics/bullet/JointFactory.h"
#include "platform/physics/bullet/JointState.h"
#include "platform/physics/bullet/UserKind.h"
#include "platform/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// A compound child placement that moved less than this keeps its old value.
constexpr btScalar PLACEMENT_EPSILON = 1e-5f;

btTransform ObjectPose(const Transform& t) { return ToBt(t.Position(), t.Rotation()); }

// The collider's pose in the body's frame: with an unrotated body at (10, 0, 0) and a collider at
// (12, 1, 0) the origin is (2, 1, 0).
btTransform ColliderLocal(const BodyState& body, const ColliderState& c) {
    return ObjectPose(*body.transform).inverse() * ColliderWorldPose(c);
}

// A quaternion and its negative are the same rotation, so the absolute value of the dot product is
// compared with 1.
bool SamePlacement(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance2(b.getOrigin()) < PLACEMENT_EPSILON * PLACEMENT_EPSILON &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.0f) < PLACEMENT_EPSILON;
}

int Depth(const Transform& t) {
    int d = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent()) ++d;
    return d;
}

}  // namespace

// The world gets plain pointers to the other parts and owns none of them, so they must outlive it.
DynamicsWorld::DynamicsWorld()
    : m_configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      m_dispatcher(std::make_unique<btCollisionDispatcher>(m_configuration.get())),
      m_broadphase(std::make_unique<btDbvtBroadphase>()),
      m_solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      m_world(std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_configuration.get())) {
    m_world->setGravity(btVector3(0, -9.81f, 0));
    // Only active objects need their boxes refreshed each step; scenery is refreshed when moved.
    m_world->setForceUpdateAllAabbs(false);
}

DynamicsWorld::~DynamicsWorld() {
    // Whatever is still inside belongs to records that are going away; Bullet must not touch them.
    for (int i = m_world->getNumConstraints(); i-- > 0;) m_world->removeConstraint(m_world->getConstraint(i));
    // Taken from the back, because each removal shortens the array.
    auto& objects = m_world->getCollisionObjectArray();
    for (int i = objects.size(); i-- > 0;) m_world->removeCollisionObject(objects[i]);
}

void DynamicsWorld::SetGravity(const btVector3& gravity) {
    m_world->setGravity(gravity);
    // Bullet's own setGravity does not reach the free bodies, which are not in its world, so each
    // body is told here.
    for (BodyState* b : m_simulated)
        if (b->owner->UseGravity()) b->body->setGravity(gravity);
}

// ---------------------------------------------------------------------------------------------
// Scenery

void DynamicsWorld::AddStatic(ColliderState& c) {
    if (c.staticInDynamics) return;
    c.query.setCollisionFlags(c.query.getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    // Scenery meets everything except other scenery, so static pairs are never formed.
    m_world->addCollisionObject(&c.query, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    c.staticInDynamics = true;
}

void DynamicsWorld::RemoveStatic(ColliderState& c) {
    if (!c.staticInDynamics) return;
    m_world->removeCollisionObject(&c.query);
    c.staticInDynamics = false;
}

void DynamicsWorld::StaticMoved(ColliderState& c) {
    // Bullet does not refresh the boxes of inactive objects here, so without this call the
    // broadphase would keep the old place.
    if (c.staticInDynamics) m_world->updateSingleAabb(&c.query);
}

// ---------------------------------------------------------------------------------------------
// Bodies

bool DynamicsWorld::ShouldSimulate(const BodyState& b) {
    // A kinematic body without shapes or joints can affect nothing, whereas a dynamic one must
    // still fall or drift.
    return !b.owner->IsKinematic() || !b.children.empty() || !b.joints.empty();
}

void DynamicsWorld::CreateBody(BodyState& b) {
    // No motion state is given: FollowTransforms and WriteBack copy the poses instead. Mass and
    // shape are placeholders until ApplySettings and Rebuild.
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &m_emptyShape);
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserPointer(&b);
    b.body->setUserIndex(USER_BODY);
    btTransform pose = ObjectPose(*b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = pose.getOrigin();
    b.lastRotation = pose.getRotation();
    b.seenVersion = b.transform->Version();
    ApplySettings(b);
}

void DynamicsWorld::ApplySettings(BodyState& b) {
    const Rigidbody& rb = *b.owner;
    btRigidBody& body = *b.body;
    bool kinematic = rb.IsKinematic();
    btScalar mass = kinematic ? 0 : rb.Mass();
    btVector3 inertia(0, 0, 0);
    // Inertia depends on the current shape, so a new shape has to be set before this runs.
    if (mass > 0) body.getCollisionShape()->calculateLocalInertia(mass, inertia);
    body.setMassProps(mass, inertia);
    body.updateInertiaTensor();
    // Read after setMassProps, which sets or clears the static flag according to the mass; an
    // earlier copy would bring the old flag back.
    int flags = body.getCollisionFlags();
    if (kinematic) {
        body.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        body.setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
        // Only the forced call leaves DISABLE_DEACTIVATION; the ordinary setter ignores the
        // change.
        if (body.getActivationState() == DISABLE_DEACTIVATION) body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.setDamping(Damping(rb.Drag()), Damping(rb.AngularDrag()));
    if (rb.UseGravity()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(m_world->getGravity());
    } else {
        // The flag keeps Bullet from giving the body the world's gravity again when it is added or
        // when that gravity changes.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Unity-style drag takes drag x step of the velocity away per step; Bullet multiplies the velocity
// by (1 - damping) ^ step.
btScalar DynamicsWorld::Damping(float drag) const {
    // For drag 2 and a step of 0.02 the factor is 0.96, and 0.96 to the power 50 is about 0.13, so
    // damping is about 0.87. Bullet then computes 0.13 ^ 0.02, which is 0.96 again. Drag of 50 or
    // more at that step gives damping 1, a full stop.
    if (drag <= 0) return 0;
    float factor = std::max(0.0f, 1.0f - drag * m_step);
    return std::clamp(1.0f - std::pow(factor, 1.0f / m_step), 0.0f, 1.0f);
}

std::unique_ptr<btCompoundShape> DynamicsWorld::BuildCompound(BodyState& b) {
    // The position in children equals the child index in the compound, which
    // ContactTracker::Resolve relies on. Solids without a shape are left out and keep index -1.
    b.children.clear();
    for (ColliderState* c : b.solids) {
        c->childIndex = -1;
        if (c->hasShape) b.children.push_back(c);
    }
    if (b.children.empty()) return nullptr;
    // Bullet's internal box tree is asked for only above four children; fewer are simply tested
    // one by one.
    auto compound = std::make_unique<btCompoundShape>(b.children.size() > 4);
    for (size_t i = 0; i < b.children.size(); ++i) {
        ColliderState& c = *b.children[i];
        // The compound borrows the shape; the collider's record must keep it alive as long as the
        // compound uses it.
        compound->addChildShape(ColliderLocal(b, c), c.shape.shape.get());
        c.childIndex = static_cast<int>(i);
        c.compoundVersion = c.transform->Version();
    }
    return compound;
}

void DynamicsWorld::Rebuild(BodyState& b) {
    // The body leaves the world before its shape, mass and flags change, since Bullet caches pairs
    // and collision groups for what it holds.
    Extract(b);
    std::unique_ptr<btCompoundShape> compound = BuildCompound(b);
    // The body is switched to the new shape before the next line frees the old compound it pointed
    // to.
    b.body->setCollisionShape(compound ? static_cast<btCollisionShape*>(compound.get()) : &m_emptyShape);
    b.compound = std::move(compound);
    btTransform pose = ObjectPose(*b.transform);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.lastPosition = pose.getOrigin();
    b.lastRotation = pose.getRotation();
    b.seenVersion = b.transform->Version();
    b.depth = Depth(*b.transform);
    // Comes after the shape, which the inertia needs, and before Insert, where Bullet picks the
    // collision group from the static and kinematic flags.
    ApplySettings(b);
    if (ShouldSimulate(b)) Insert(b);
    b.structureDirty = false;
}

void DynamicsWorld::Insert(BodyState& b) {
    if (b.inDynamics) return;
    b.free = b.children.empty() && b.joints.empty();
    if (b.free) {
        // Bullet does not manage the activation of a body outside its world, and WriteBack skips
        // inactive ones.
        b.body->forceActivationState(ACTIVE_TAG);
    } else if (b.children.empty()) {
        m_world->addRigidBody(b.body.get(), 0, 0);  // nothing to collide with: never in a pair
    } else {
        m_world->addRigidBody(b.body.get());        // Bullet's groups: static and kinematic apart
    }
    b.inDynamics = true;
    b.simulatedSlot = static_cast<int>(m_simulated.size());
    m_simulated.push_back(&b);
    // A joint enters the world only when both its bodies are in, so whichever is inserted last
    // adds it.
    AttachConstraints(b);
}

void DynamicsWorld::Extract(BodyState& b) {
    if (!b.inDynamics) return;
    // Constraints go first, so that none in the world refers to a body that has left it.
    DetachConstraints(b);
    if (!b.free) m_world->removeRigidBody(b.body.get());
    b.inDynamics = false;
    b.free = false;
    // The last body fills the gap: removing A from [A, B, C] leaves [C, B], and C's slot is
    // updated. If b is itself the last one it is assigned to itself, which is why its slot is
    // reset only at the end.
    auto slot = static_cast<size_t>(b.simulatedSlot);
    m_simulated[slot] = m_simulated.back();
    m_simulated[slot]->simulatedSlot = static_cast<int>(slot);
    m_simulated.pop_back();
    b.simulatedSlot = -1;
}

void DynamicsWorld::DestroyBody(BodyState& b) {
    Extract(b);
    // The body goes before the compound, because it holds a plain pointer to it as its shape.
    b.body.reset();
    b.compound.reset();
}

// ---------------------------------------------------------------------------------------------
// Joints

void DynamicsWorld::AttachConstraints(BodyState& b) {
    for (JointState* j : b.joints) {
        // A joint without b has only one body to wait for.
        bool ready = j->constraint && !j->inWorld && j->a && j->a->inDynamics && (!j->b || j->b->inDynamics);
        if (!ready) continue;
        // Bullet's second argument switches collisions between the linked bodies off, hence the
        // negation.
        m_world->addConstraint(j->constraint.get(), !j->owner->EnableCollision());
        j->inWorld = true;
    }
}

void DynamicsWorld::DetachConstraints(BodyState& b) {
    for (JointState* j : b.joints)
        if (j->inWorld) {
            m_world->removeConstraint(j->constraint.get());
            j->inWorld = false;
        }
}

bool DynamicsWorld::BuildJoint(JointState& j) {
    // On failure needsBuild stays as it was, so the caller can try again once the bodies are in.
    if (!j.a || !j.a->inDynamics || (j.b && !j.b->inDynamics)) return false;
    j.constraint = MakeConstraint(*j.owner, *j.a->body, j.b ? j.b->body.get() : nullptr);
    j.needsBuild = false;
    m_world->addConstraint(j.constraint.get(), !j.owner->EnableCollision());
    j.inWorld = true;
    return true;
}

void DynamicsWorld::DestroyJoint(JointState& j) {
    // The world holds only a plain pointer, so the constraint is taken out before it is freed.
    if (j.inWorld) m_world->removeConstraint(j.constraint.get());
    j.inWorld = false;
    j.constraint.reset();
}

// ---------------------------------------------------------------------------------------------
// Stepping

void DynamicsWorld::Step(float step) {
    FollowTransforms(step);
    for (BodyState* b : m_simulated) {
        // Saved before the solver changes them; contact events report the speed of approach from
        // these.
        b->stepLinear = b->body->getLinearVelocity();
        b->stepAngular = b->body->getAngularVelocity();
    }
    // With zero substeps allowed, Bullet takes exactly one step of the given length and keeps no
    // leftover time.
    m_world->stepSimulation(step, 0, step);
    IntegrateFree(step);
    WriteBack();
}

// What the world's step does to a body that meets nothing: gravity and forces, damping, one
// integration of the velocities into the placement.
void DynamicsWorld::IntegrateFree(float step) {
    for (BodyState* b : m_simulated) {
        if (!b->free || b->owner->IsKinematic()) continue;
        btRigidBody& body = *b->body;
        body.applyGravity();
        // Velocity is updated before position: from rest, with gravity 9.81 and a step of 0.02, it
        // becomes 0.1962 downwards and the body sinks about 0.0039, damping aside.
        body.integrateVelocities(step);
        body.applyDamping(step);
        btTransform next;
        body.predictIntegratedTransform(step, next);
        body.proceedToTransform(next);
        // Forces last for one step; left in place, gravity would be added on top of the previous
        // step's.
        body.clearForces();
    }
}

void DynamicsWorld::FollowTransforms(float step) {
    for (BodyState* b : m_simulated) {
        if (b->owner->IsKinematic()) {
            FollowKinematic(*b, step);
        } else if (b->transform->Version() != b->seenVersion) {
            // Game code placed the body: it goes there and keeps its velocity.
            btTransform pose = ObjectPose(*b->transform);
            b->body->setWorldTransform(pose);
            b->body->setInterpolationWorldTransform(pose);
            // A sleeping body would otherwise hang where it was put.
            b->body->activate(true);
            b->seenVersion = b->transform->Version();
        }
        // Done after the body's version check, for kinematic bodies too, since child placements
        // are relative to the body's transform.
        if (b->compound) UpdateCompoundPlacement(*b);
    }
}

// A kinematic body goes where its transform is, with the velocity of that move, so that the
// dynamic bodies it pushes get a sensible push.
void DynamicsWorld::FollowKinematic(BodyState& b, float step) {
    btRigidBody& body = *b.body;
    // An unmoved transform means standing still, so the velocity of the last move is cleared
    // instead of lingering.
    if (b.transform->Version() == b.seenVersion) {
        if (!body.getLinearVelocity().isZero() || !body.getAngularVelocity().isZero()) {
            body.setLinearVelocity(btVector3(0, 0, 0));
            body.setAngularVelocity(btVector3(0, 0, 0));
        }
        return;
    }
    btTransform pose = ObjectPose(*b.transform);
    btVector3 linear = (pose.getOrigin() - b.lastPosition) / step;
    // The world-space rotation that leads from the previous orientation to the new one.
    btQuaternion delta = pose.getRotation() * b.lastRotation.inverse();
    btVector3 angular = delta.getAxis() * (delta.getAngle() / step);
    // getAngle runs from 0 to a full turn, so a turn of 350 degrees is taken as 10 degrees the
    // other way.
    if (delta.getAngle() > SIMD_PI) angular = delta.getAxis() * ((delta.getAngle() - SIMD_2_PI) / step);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    body.setLinearVelocity(linear);
    body.setAngularVelocity(angular.fuzzyZero() ? btVector3(0, 0, 0) : angular);
    b.lastPosition = pose.getOrigin();
    b.lastRotation = pose.getRotation();
    b.seenVersion = b.transform->Version();
}

// Solid colliders on child objects of the body may have been moved relative to it.
void DynamicsWorld::UpdateCompoundPlacement(BodyState& b) {
    for (ColliderState* c : b.children) {
        // A collider on the body's own object travels with it, so a newer version there does not
        // mean it moved relative to the body.
        if (c->object == b.object || c->transform->Version() == c->compoundVersion) continue;
        c->compoundVersion = c->transform->Version();
        btTransform local = ColliderLocal(b, *c);
        // The comparison is with the placement in the compound, not the last one seen, so slow
        // drift adds up until it is applied.
        if (SamePlacement(local, b.compound->getChildTransform(c->childIndex))) continue;
        b.compound->updateChildTransform(c->childIndex, local, true);
    }
}

// Parents before children, so that a child body's placement is not overwritten by its parent's.
void DynamicsWorld::WriteBack() {
    m_writes.clear();
    bool nested = false;
    for (BodyState* b : m_simulated) {
        const btRigidBody& body = *b->body;
        // A free body at rest is not written, which leaves its transform and version untouched.
        bool moving = !b->free || !body.getLinearVelocity().isZero() || !body.getAngularVelocity().isZero();
        if (!b->owner->IsKinematic() && body.isActive() && moving) {
            m_writes.push_back(b);
            // Differing from the first entry's depth is enough to show that depths vary; if all
            // are equal, the sort is skipped.
            nested = nested || b->depth != m_writes.front()->depth;
        }
    }
    if (nested)
        std::stable_sort(m_writes.begin(), m_writes.end(),
                         [](const BodyState* x, const BodyState* y) { return x->depth < y->depth; });
    for (BodyState* b : m_writes) {
        const btTransform& t = b->body->getWorldTransform();
        b->object->GetTransform().SetPositionAndRotation(FromBt(t.getOrigin()), FromBt(t.getRotation()));
    }
    // Versions are read once all writes are done, so that the next FollowTransforms does not take
    // these writes for moves by game code.
    for (BodyState* b : m_writes) b->seenVersion = b->transform->Version();
}

}  // namespace engine::physics_detail
