/*
 * Keeps the records of registered colliders, bodies and joints and brings Bullet and the collider
 * index in line with them. Most changes only set flags and put records on lists; Resolve works the
 * lists off before a step or a ray query. Step then syncs scenery, runs the dynamics, re-places
 * the colliders that moved and gathers trigger and contact events, in that order. The scene owns
 * the records, while components and Bullet objects hold plain pointers to them, so a removal has
 * to clear every such pointer and list entry before the record dies.
 */
#include "platform/physics/bullet/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyState.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/physics/bullet/JointState.h"
#include "platform/physics/bullet/UserKind.h"
#include "platform/scene/SceneObject.h"

namespace engine::physics_detail {
namespace {

// Scale differences within this tolerance keep the built shape.
constexpr float SCALE_EPSILON = 1e-6f;

// Removes the first match and keeps the order of the rest; a value that is not listed is ignored.
template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

bool IsConcaveMesh(const Collider& c) {
    ColliderShape s = c.Shape();
    return s.kind == ColliderShapeKind::Mesh && !s.convex;
}

}  // namespace

// m_triggers and m_queries are built from m_dynamics.World(), so m_dynamics has to be declared
// ahead of them: members are initialised in declaration order, not in the order written here.
PhysicsScene::PhysicsScene(Log& log)
    : m_log(log), m_triggers(m_dynamics.World()), m_queries(m_index, m_dynamics.World(), log) {}

PhysicsScene::~PhysicsScene() {
    // Components that outlive the scene must not point into it; Bullet lets go of everything
    // before the records go.
    for (auto& j : m_joints) {
        // Constraints go before the bodies they join, as DestroyBody requires.
        m_dynamics.DestroyJoint(*j);
        j->owner->m_state = nullptr;
        j->owner->m_physics = nullptr;
    }
    for (auto& b : m_bodies) {
        m_dynamics.DestroyBody(*b);
        b->owner->m_state = nullptr;
        b->owner->m_physics = nullptr;
    }
    for (auto& w : m_watch) {
        m_dynamics.RemoveStatic(*w.state);
        w.state->owner->m_state = nullptr;
        w.state->owner->m_physics = nullptr;
    }
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsScene::AddCollider(Collider& collider) {
    if (collider.m_state) return;
    auto state = std::make_unique<ColliderState>();
    ColliderState& c = *state;
    c.owner = &collider;
    c.object = &collider.GetSceneObject();
    c.transform = &c.object->GetTransform();
    c.serial = m_nextSerial++;
    c.trigger = collider.IsTrigger();
    c.layer = c.object->Layer();
    c.query.setUserPointer(&c);
    c.query.setUserIndex(USER_COLLIDER);
    c.watchSlot = m_watch.size();
    // The record stays at its heap address when the list grows or reorders, so `c` and the
    // pointers to it remain valid.
    m_watch.push_back({c.transform, 0, std::move(state)});
    collider.m_state = &c;
    c.Start(c.object->GetTransform(), m_moved);
    // Body, shape and index entry follow at the next Resolve.
    Await(c);
}

void PhysicsScene::RemoveCollider(Collider& collider) {
    ColliderState* c = collider.m_state;
    if (!c) return;
    m_triggers.Forget(*c);
    m_index.Remove(*c);
    if (c->staticInDynamics) {
        m_dynamics.RemoveStatic(*c);
        EraseValue(m_scenery, c);
    }
    if (c->body && !c->trigger) RetireShape(*c);  // the body's compound still points at it
    Detach(*c);
    // The entry is blanked, not erased, so the waitingIndex of the colliders behind it stays
    // right; Resolve skips blanks.
    if (c->waitingIndex >= 0) m_waiting[static_cast<size_t>(c->waitingIndex)] = nullptr;
    c->Stop();
    size_t slot = c->watchSlot;
    // The record is held here until the function returns, while the last entry fills the gap.
    // Removing slot 1 of 4 moves the entry of slot 3 to slot 1 and updates its watchSlot; removing
    // the last slot needs only the pop.
    std::unique_ptr<ColliderState> dying = std::move(m_watch[slot].state);
    if (slot + 1 != m_watch.size()) {
        m_watch[slot] = std::move(m_watch.back());
        m_watch[slot].state->watchSlot = slot;
    }
    m_watch.pop_back();
    collider.m_state = nullptr;
}

// A switch between trigger and solid is a new registration: the old pairs are forgotten and what
// overlaps is reported afresh.
void PhysicsScene::ColliderChanged(Collider& collider) {
    ColliderState* c = collider.m_state;
    if (!c) return;
    if (c->trigger != collider.IsTrigger()) {
        RemoveCollider(collider);
        AddCollider(collider);
        return;
    }
    // Several changes before the next Resolve cost a single rebuild.
    c->needsShape = true;
    Await(*c);
}

// Returns 0 for a collider that is not registered. Registering again gives a new serial, so a
// serial noted earlier no longer matches.
uint32_t PhysicsScene::SerialOf(const Collider& collider) {
    return collider.m_state ? collider.m_state->serial : 0;
}

// waitingIndex doubles as the "already listed" mark, so a collider is listed at most once.
void PhysicsScene::Await(ColliderState& c) {
    if (c.waitingIndex >= 0) return;
    c.waitingIndex = static_cast<int>(m_waiting.size());
    m_waiting.push_back(&c);
}

// The order matters: the body found by Attach decides whether a concave mesh becomes a hull, the
// shape gives Place its box, and body and shape together decide whether the collider is static
// scenery. BuildShape takes scenery out of the dynamics, and the test at the end puts it back.
void PhysicsScene::Settle(ColliderState& c) {
    if (c.needsAttach) Attach(c);
    if (c.needsShape) BuildShape(c);
    Place(c);
    bool scenery = !c.body && !c.trigger && c.hasShape;
    if (scenery && !c.staticInDynamics) {
        m_dynamics.AddStatic(c);
        m_scenery.push_back(&c);
    } else if (!scenery && c.staticInDynamics) {
        m_dynamics.RemoveStatic(c);
        EraseValue(m_scenery, &c);
    }
}

// Moves the collider to the nearest registered body at or above its object. If that is the body it
// already has, the lists stay untouched and the body is not marked for a rebuild.
void PhysicsScene::Attach(ColliderState& c) {
    c.needsAttach = false;
    BodyState* body = FindBody(*c.object);
    if (body != c.body) {
        Detach(c);
        if (body) {
            c.body = body;
            body->colliders.push_back(&c);
            if (!c.trigger) {
                body->solids.push_back(&c);
                MarkDirty(*body);
            }
        }
    }
    // Scenery uses the concave mesh itself, a body its hull. Built as scenery (forcedHull false)
    // and now on a body, true != false asks for a rebuild; losing the body again gives false !=
    // true and restores the mesh.
    if (IsConcaveMesh(*c.owner) && (c.body != nullptr) != c.forcedHull) c.needsShape = true;
}

void PhysicsScene::Detach(ColliderState& c) {
    if (!c.body) return;
    BodyState& b = *c.body;
    EraseValue(b.colliders, &c);
    if (!c.trigger) {
        EraseValue(b.solids, &c);
        MarkDirty(b);
    }
    c.body = nullptr;
    c.childIndex = -1;
}

// Parks the shape instead of freeing it, because a compound may point at it until its body is
// rebuilt. Resolve empties m_retired after those rebuilds.
void PhysicsScene::RetireShape(ColliderState& c) {
    if (c.shape.shape) m_retired.push_back(std::move(c.shape));
    c.shape = BuiltShape();
    c.hasShape = false;
}

void PhysicsScene::BuildShape(ColliderState& c) {
    c.needsShape = false;
    // The static object must leave the dynamics while its old shape is still set.
    if (c.staticInDynamics) {
        m_dynamics.RemoveStatic(c);
        EraseValue(m_scenery, &c);
    }
    RetireShape(c);
    ColliderShape desc = c.owner->Shape();
    c.forcedHull = desc.kind == ColliderShapeKind::Mesh && !desc.convex && c.body;
    if (c.forcedHull && !c.hullWarned) {
        Warning(*c.object, "a non-convex MeshCollider on a body acts as its convex hull");
        c.hullWarned = true;
    }
    c.shapeScale = c.transform->LossyScale();
    std::string error;
    c.shape = physics_detail::BuildShape(desc, c.shapeScale, c.forcedHull, error);
    c.hasShape = c.shape.shape != nullptr;
    c.query.setCollisionShape(c.shape.shape.get());
    // An earlier, good shape may have left an index entry and trigger pairs behind; both go. The
    // record stays registered, and a later change to the collider or its scale tries again.
    if (!c.hasShape) {
        Error(*c.object, "MeshCollider: " + error + "; the collider takes no part in physics");
        m_index.Remove(c);
        m_triggers.Forget(c);
    }
    // Needed after a failed build too, since the compound still holds the retired shape.
    if (c.body && !c.trigger) MarkDirty(*c.body);
}

void PhysicsScene::Place(ColliderState& c) {
    // Comes before the index update so that a new leaf gets the current layer bits.
    if (c.layer != c.object->Layer()) SyncLayer(c);
    c.changed = ++m_changes;
    btTransform pose = ColliderWorldPose(c);
    c.query.setWorldTransform(pose);
    c.worldCenter = pose.getOrigin();
    // Noted before the early return, so a collider without a shape is not placed again until its
    // transform changes.
    m_watch[c.watchSlot].version = c.transform->Version();
    if (!c.hasShape) return;
    btVector3 min, max;
    c.query.getCollisionShape()->getAabb(pose, min, max);
    m_index.Place(c, min, max);
    m_dynamics.StaticMoved(c);
    m_triggers.MarkMoved(c);
}

void PhysicsScene::SyncCollider(ColliderState& c) {
    Vector3 scale = c.transform->LossyScale();
    // Scale is baked into the shape, so a new scale means a rebuild, while a move or turn only
    // needs a new placement. For a solid on a body, a rebuild after Resolve leaves the compound on
    // the retired shape until the next Resolve.
    if (!Vector3::Approximately(scale, c.shapeScale, SCALE_EPSILON)) {
        c.needsShape = true;
        Settle(c);
        return;
    }
    Place(c);
}

// Only colliders whose transform or layer changed are looked at, in registration order (the order
// of the watch list), which decides the order of the step's trigger events.
void PhysicsScene::SyncColliders() {
    if (m_moved.Empty()) return;
    m_moved.Take(m_movedTaken);
    std::sort(m_movedTaken.begin(), m_movedTaken.end(), [](const TransformWatch* a, const TransformWatch* b) {
        return static_cast<const ColliderState*>(a)->watchSlot < static_cast<const ColliderState*>(b)->watchSlot;
    });
    for (TransformWatch* watch : m_movedTaken) {
        auto& c = static_cast<ColliderState&>(*watch);
        // A collider already placed by Resolve or SyncScenery has its version noted and is not
        // placed twice.
        if (c.transform->Version() != m_watch[c.watchSlot].version) SyncCollider(c);
        else if (c.layer != c.object->Layer()) SyncLayer(c);
    }
}

// The box is unaffected, so only the layer bits in the tree and the change stamp are renewed.
void PhysicsScene::SyncLayer(ColliderState& c) {
    c.layer = c.object->Layer();
    c.changed = ++m_changes;
    m_index.LayerChanged(c);
}

// Scenery moved by game code must be in place before Bullet steps the bodies against it.
void PhysicsScene::SyncScenery() {
    // Collected first because a scale change makes SyncCollider erase from m_scenery and append to
    // it, which would upset a loop over that list.
    m_candidates.clear();
    for (ColliderState* c : m_scenery)
        if (c->transform->Version() != m_watch[c->watchSlot].version) m_candidates.push_back(c);
    for (ColliderState* c : m_candidates) SyncCollider(*c);
}

// Walks from the object up through its parents, and the first registered Rigidbody wins. One
// without a record is passed over, so a collider can belong to a body further up; nullptr makes it
// scenery or a free trigger.
BodyState* PhysicsScene::FindBody(const SceneObject& object) const {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
        for (const auto& component : t->GetSceneObject().Components())
            if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->m_state) return rb->m_state;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (rb.m_state) return;
    auto state = std::make_unique<BodyState>();
    BodyState& b = *state;
    b.owner = &rb;
    b.object = &rb.GetSceneObject();
    b.transform = &b.object->GetTransform();
    b.serial = m_nextSerial++;
    b.slot = m_bodies.size();
    m_dynamics.CreateBody(b);
    // A dynamic body starts with the velocities held by the component; a kinematic one gets its
    // velocity from the motion of its transform.
    if (!rb.IsKinematic()) {
        b.body->setLinearVelocity(ToBt(rb.m_velocity));
        b.body->setAngularVelocity(ToBt(rb.m_angularVelocity));
    }
    m_bodies.push_back(std::move(state));
    rb.m_state = &b;
    MarkDirty(b);
    // Colliders below may have belonged to a body higher up, or to none, and this one may now be
    // nearer.
    ReattachBelow(*b.object);
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    BodyState* b = rb.m_state;
    if (!b) return;
    // A copy, because ReleaseJoint erases from b->joints.
    std::vector<JointState*> joints = b->joints;
    for (JointState* j : joints) ReleaseJoint(*j);
    // Detach is not used here: it would erase from the list being walked and mark the dying body
    // dirty. At the next Resolve these colliders find a body further up or become scenery.
    for (ColliderState* c : b->colliders) {
        c->body = nullptr;
        c->childIndex = -1;
        c->needsAttach = true;
        Await(*c);
    }
    b->colliders.clear();
    b->solids.clear();
    b->children.clear();
    // Has to follow the joint releases, which may themselves have listed this body as dirty.
    std::replace(m_dirtyBodies.begin(), m_dirtyBodies.end(), b, static_cast<BodyState*>(nullptr));
    m_dynamics.DestroyBody(*b);
    size_t slot = b->slot;
    if (slot + 1 != m_bodies.size()) {
        m_bodies[slot] = std::move(m_bodies.back());
        m_bodies[slot]->slot = slot;
    }
    m_bodies.pop_back();
    rb.m_state = nullptr;
}

// Mass, drag and gravity apply in place. A switch between kinematic and dynamic also changes
// where the body belongs (Bullet's collision groups, whether it is simulated at all), so the body
// is rebuilt at the next step; other changes leave it in the world with its contacts.
void PhysicsScene::BodyChanged(Rigidbody& rb) {
    BodyState* b = rb.m_state;
    if (!b) return;
    // Compared before ApplySettings, which brings Bullet's kinematic flag up to date and would
    // hide the switch.
    bool switched = b->body->isKinematicObject() != rb.IsKinematic();
    if (switched) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
    }
    m_dynamics.ApplySettings(*b);
    if (switched) MarkDirty(*b);
}

void PhysicsScene::MarkDirty(BodyState& b) {
    if (b.structureDirty) return;
    b.structureDirty = true;
    m_dirtyBodies.push_back(&b);
}

// Also reaches colliders with a nearer body of their own; Attach finds the same body again and
// leaves them there.
void PhysicsScene::ReattachBelow(SceneObject& object) {
    for (Collider* c : object.GetComponentsInChildren<Collider>(true))
        if (c->m_state) {
            c->m_state->needsAttach = true;
            Await(*c->m_state);
        }
}

// ---------------------------------------------------------------------------------------------
// Joints

void PhysicsScene::AddJoint(Joint& joint) {
    if (joint.m_state) return;
    auto state = std::make_unique<JointState>();
    state->owner = &joint;
    joint.m_state = state.get();
    m_joints.push_back(std::move(state));
}

void PhysicsScene::RemoveJoint(Joint& joint) {
    JointState* j = joint.m_state;
    if (!j) return;
    // Must come before the erase: the bodies' joint lists point at the record that the erase
    // destroys.
    ReleaseJoint(*j);
    auto it = std::find_if(m_joints.begin(), m_joints.end(), [j](const auto& p) { return p.get() == j; });
    m_joints.erase(it);
    joint.m_state = nullptr;
}

// Returns the joint to its unresolved state, so if it stays registered, later Resolve calls try to
// connect it again. Both ends are marked dirty because having a joint counts towards whether a
// body is simulated.
void PhysicsScene::ReleaseJoint(JointState& j) {
    m_dynamics.DestroyJoint(j);
    for (BodyState* end : {j.a, j.b})
        if (end) {
            EraseValue(end->joints, &j);
            MarkDirty(*end);
        }
    j.a = nullptr;
    j.b = nullptr;
    j.needsBuild = true;
}

void PhysicsScene::ResolveJoint(JointState& j) {
    BodyState* own = nullptr;
    // Unlike FindBody, this looks at the joint's own object only, not at its parents.
    for (const auto& component : j.owner->GetSceneObject().Components())
        if (auto* rb = dynamic_cast<Rigidbody*>(component.get()); rb && rb->m_state) own = rb->m_state;
    if (!own) {
        // `reported` keeps the message from repeating at each Resolve while the joint waits; it is
        // reset once the joint connects.
        if (!j.reported) Error(j.owner->GetSceneObject(), "a joint needs an enabled Rigidbody on its own object");
        j.reported = true;
        return;
    }
    Rigidbody* connected = j.owner->ConnectedBody();
    if (connected && !connected->m_state) return;  // joined once that body takes part
    BodyState* other = connected ? connected->m_state : nullptr;
    if (other == own) {
        if (!j.reported) Error(j.owner->GetSceneObject(), "a joint cannot join a body to itself");
        j.reported = true;
        return;
    }
    j.reported = false;
    j.a = own;
    j.b = other;
    // Listed at both ends before the bodies are rebuilt, so that the rebuild sees them as jointed.
    own->joints.push_back(&j);
    MarkDirty(*own);
    if (other) {
        other->joints.push_back(&j);
        MarkDirty(*other);
    }
}

// ---------------------------------------------------------------------------------------------
// Steps and queries

void PhysicsScene::Resolve() {
    // Each stage feeds the next: settled colliders fill the bodies' solid lists, resolved joints
    // fill their joint lists, Rebuild uses both, and constraints need bodies that are in place.
    // The retired shapes go last, when the rebuilt compounds no longer point at them.
    for (size_t i = 0; i < m_waiting.size(); ++i)
        if (ColliderState* c = m_waiting[i]) {
            c->waitingIndex = -1;
            Settle(*c);
        }
    m_waiting.clear();
    for (auto& j : m_joints)
        if (j->needsBuild && !j->a) ResolveJoint(*j);
    for (size_t i = 0; i < m_dirtyBodies.size(); ++i)
        if (BodyState* b = m_dirtyBodies[i]) m_dynamics.Rebuild(*b);
    m_dirtyBodies.clear();
    for (auto& j : m_joints)
        if (j->needsBuild && j->a) m_dynamics.BuildJoint(*j);
    m_retired.clear();
}

void PhysicsScene::Step(float step, std::vector<PhysicsEvent>& events) {
    // Set ahead of Resolve, whose body rebuilds turn drag into damping for this step length.
    m_dynamics.SetStepLength(step);
    Resolve();
    SyncScenery();
    m_dynamics.Step(step);
    // Picks up the transforms the dynamics has just written, so the trigger update queries boxes
    // from after the step.
    SyncColliders();
    m_triggers.Update(m_index, events);
    m_contacts.Update(m_dynamics.Dispatcher(), events);
}

// Brings the index up to date without advancing the simulation or producing events; a ray cast
// right after a transform change therefore sees the new pose.
void PhysicsScene::SyncTransforms() {
    Resolve();
    SyncColliders();
}

void PhysicsScene::RaySignature(const Ray& ray, float maxDistance, LayerMask mask, TriggerQuery triggers,
                                std::vector<uint64_t>& out) {
    SyncTransforms();
    m_queries.RaySignature(ray, maxDistance, mask, triggers, out);
}

std::optional<RaycastHit> PhysicsScene::RayCast(const Ray& ray, float maxDistance, LayerMask mask,
                                                TriggerQuery triggers) {
    SyncTransforms();
    return m_queries.RayCast(ray, maxDistance, mask, triggers);
}

// The poses come from the caller, so no sync precedes the test, and changes waiting for Resolve
// keep waiting.
bool PhysicsScene::ComputePenetration(const Collider& a, const Vector3& positionA, const Quaternion& rotationA,
                                      const Collider& b, const Vector3& positionB, const Quaternion& rotationB,
                                      Vector3* direction, float* distance) {
    return m_queries.ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

void PhysicsScene::Error(const SceneObject& object, const std::string& message) {
    m_log.Write(LogLevel::Error, message, &object);
}

void PhysicsScene::Warning(const SceneObject& object, const std::string& message) {
    m_log.Write(LogLevel::Warning, message, &object);
}

}  // namespace engine::physics_detail
