/*
 * Turns Bullet's contact manifolds into one enter event per newly touching collider pair. Update
 * has Collect merge the contact points into one Touch per pair, reports those whose key was not in
 * the previous step's list, and then replaces that list. Collect reads the same list to decide
 * which distant points still count, so it must stay unchanged until the events are made. The
 * velocities in the events are those the bodies had before the step.
 */
#include "platform/physics/bullet/ContactTracker.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/bullet/BodyState.h"
#include "platform/physics/bullet/BulletMath.h"
#include "platform/physics/bullet/ColliderState.h"
#include "platform/physics/bullet/UserKind.h"

namespace engine::physics_detail {
namespace {

// Bullet keeps manifold points a little apart from the surface; a pair counts as touching from
// the first point this close.
constexpr btScalar TOUCH_DISTANCE = 0.01f;

// Gives the same key for either order: serials 7 and 3 both become 3 in the upper half and 7 in
// the lower.
uint64_t PairKey(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Velocity of the body at a world point, linear plus angular cross arm. It uses the values saved
// before the step, because the solver has already changed the current ones. Scenery and bodies
// outside the simulation count as standing still.
btVector3 PointVelocity(const BodyState* body, const btVector3& point) {
    if (!body || !body->inDynamics) return {0, 0, 0};
    btVector3 arm = point - body->body->getCenterOfMassPosition();
    return body->stepLinear + body->stepAngular.cross(arm);
}

}  // namespace

ColliderState* ContactTracker::Resolve(const btCollisionObject* object, int childIndex) {
    void* user = object->getUserPointer();
    if (!user) return nullptr;
    // The user pointer leads to one of two record types, and the user index tells which, so it is
    // checked before the cast.
    if (object->getUserIndex() == USER_COLLIDER) return static_cast<ColliderState*>(user);
    auto* body = static_cast<BodyState*>(user);
    // Without a usable child index the collider is certain only when the body has exactly one.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->children.size()))
        return body->children.size() == 1 ? body->children.front() : nullptr;
    return body->children[static_cast<size_t>(childIndex)];
}

void ContactTracker::Update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events) {
    Collect(dispatcher);
    std::vector<uint64_t> touching;
    touching.reserve(m_current.size());
    for (const Touch& t : m_current) {
        touching.push_back(t.key);
        if (!std::binary_search(m_touching.begin(), m_touching.end(), t.key)) events.push_back(MakeEvent(t));
    }
    // The next step looks keys up by binary search, which needs them sorted.
    std::sort(touching.begin(), touching.end());
    m_touching = std::move(touching);
}

// One entry per collider pair, keeping its deepest point. Pairs that were touching after the
// previous step stay touching while their manifold keeps any point, so that a resting contact
// hovering at the surface does not enter again and again.
void ContactTracker::Collect(btDispatcher& dispatcher) {
    m_current.clear();
    int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& p = manifold->getContactPoint(i);
            ColliderState* a = Resolve(manifold->getBody0(), p.m_index0);
            ColliderState* b = Resolve(manifold->getBody1(), p.m_index1);
            if (!a || !b || a == b) continue;
            uint64_t key = PairKey(a->serial, b->serial);
            bool wasTouching = std::binary_search(m_touching.begin(), m_touching.end(), key);
            // With a distance of 0.015 a new pair is skipped, while one that touched after the
            // previous step is kept.
            if (p.getDistance() > TOUCH_DISTANCE && !wasTouching) continue;
            auto it = std::find_if(m_current.begin(), m_current.end(), [&](const Touch& t) { return t.key == key; });
            if (it == m_current.end()) {
                m_current.push_back({key, a, b, p.getPositionWorldOnB(), p.m_normalWorldOnB, p.getDistance(),
                                     p.getAppliedImpulse()});
                continue;
            }
            // The impulse adds up over all accepted points of the pair, while point, normal and
            // distance come from the deepest one alone.
            it->impulse += p.getAppliedImpulse();
            if (p.getDistance() < it->distance) {
                // Another manifold can list the same two colliders the other way round; the normal
                // is then flipped to keep pointing from it->b towards it->a.
                bool sameOrder = it->a == a;
                it->point = p.getPositionWorldOnB();
                it->normalOnB = sameOrder ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
                it->distance = p.getDistance();
            }
        }
    }
}

PhysicsEvent ContactTracker::MakeEvent(const Touch& t) {
    PhysicsEvent e;
    e.kind = PhysicsEvent::Kind::ContactEnter;
    e.a = Ref<Collider>(t.a->owner);
    e.b = Ref<Collider>(t.b->owner);
    e.serialA = t.a->serial;
    e.serialB = t.b->serial;
    // normalOnB points from b towards a, which is what Side expects for a; b gets it reversed.
    e.forA = Side(*t.a, *t.b, t.point, t.normalOnB, t.impulse);
    e.forB = Side(*t.b, *t.a, t.point, -t.normalOnB, t.impulse);
    return e;
}

// `normal` points from `other` towards `self`.
Collision ContactTracker::Side(ColliderState& self, ColliderState& other, const btVector3& point,
                               const btVector3& normal, btScalar impulse) {
    Collision c;
    c.collider = Ref<Collider>(other.owner);
    c.rigidbody = Ref<Rigidbody>(other.body ? other.body->owner : nullptr);
    c.thisCollider = Ref<Collider>(self.owner);
    c.point = FromBt(point);
    // A near-zero normal is passed on as it is, since normalising it would divide by almost
    // nothing.
    c.normal = FromBt(normal.fuzzyZero() ? normal : normal.normalized());
    // Other minus self: a collider moving at (0, -5, 0) onto resting ground sees the ground come
    // at (0, 5, 0).
    c.relativeVelocity = FromBt(PointVelocity(other.body, point) - PointVelocity(self.body, point));
    c.impulse = FromBt(normal * impulse);
    return c;
}

}  // namespace engine::physics_detail
