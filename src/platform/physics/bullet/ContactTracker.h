#pragma once

// First touches between solid colliders, read from Bullet's contact manifolds after each step and
// compared with the previous step's touching pairs. Private to the physics back-end.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/physics/bullet/PhysicsEvent.h"

class btDispatcher;
class btCollisionObject;

namespace engine::physics_detail {

struct BodyState;
struct ColliderState;

class ContactTracker {
public:
    // Appends an OnContactEnter event for every pair touching now that did not touch after the
    // previous step. Pairs whose colliders are gone simply drop out.
    void Update(btDispatcher& dispatcher, std::vector<PhysicsEvent>& events);
    size_t PairCount() const { return m_touching.size(); }

    // The collider behind a manifold body and a contact's child index; nullptr when unknown.
    static ColliderState* Resolve(const btCollisionObject* object, int childIndex);

private:
    struct Touch {
        uint64_t key;          // the two registrations, lower serial first
        ColliderState* a;
        ColliderState* b;
        btVector3 point;       // deepest point, on b
        btVector3 normalOnB;   // from b towards a
        btScalar distance;
        btScalar impulse;
    };

    void Collect(btDispatcher& dispatcher);
    static PhysicsEvent MakeEvent(const Touch& touch);
    static Collision Side(ColliderState& self, ColliderState& other, const btVector3& point,
                          const btVector3& normal, btScalar impulse);

    std::vector<Touch> m_current;
    std::vector<uint64_t> m_touching;  // sorted keys of the previous step
};

}  // namespace engine::physics_detail
