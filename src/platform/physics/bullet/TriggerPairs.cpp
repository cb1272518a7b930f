/*
 * Keeps the pool of overlapping trigger pairs up to date by stamping. Update goes over the listed
 * colliders twice: Examine stamps each pair it finds overlapping with the current update number,
 * adding new ones, and DropUnseen then ends the pairs left without that stamp. A collider's
 * movedIndex mirrors its place in m_moved, and the ids in its pairs list are indices into m_pairs,
 * so a pair must be unlinked from both colliders before its slot is reused.
 */
#include "platform/physics/bullet/TriggerPairs.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/bullet/ColliderIndex.h"
#include "platform/physics/bullet/ColliderState.h"

namespace engine::physics_detail {
namespace {

// Bullet's contact test between two shapes: any point of negative distance is an overlap.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    bool hit = false;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        if (cp.getDistance() < 0) hit = true;
        return 0;
    }
};

}  // namespace

bool TriggerPairs::MayPair(const ColliderState& a, const ColliderState& b) {
    if (&a == &b || !a.hasShape || !b.hasShape) return false;
    if (!a.trigger && !b.trigger) return false;
    if (!a.body && !b.body) return false;  // two pieces of scenery never pair
    return a.body != b.body;               // colliders of one body never pair with each other
}

void TriggerPairs::MarkMoved(ColliderState& c) {
    // An index of -1 means not listed, so marking a collider repeatedly still lists it once.
    if (c.movedIndex >= 0) return;
    c.movedIndex = static_cast<int>(m_moved.size());
    m_moved.push_back(&c);
}

void TriggerPairs::Forget(ColliderState& c) {
    while (!c.pairs.empty()) RemovePair(c.pairs.back());
    if (c.movedIndex >= 0) {
        // The entry is blanked, not erased, because erasing would shift the later entries away
        // from their movedIndex; Update skips the blanks.
        m_moved[static_cast<size_t>(c.movedIndex)] = nullptr;
        c.movedIndex = -1;
    }
}

void TriggerPairs::Update(const ColliderIndex& index, std::vector<PhysicsEvent>& events) {
    ++m_update;
    // Finishing this pass before the next puts an update's enter events ahead of its exit events.
    for (ColliderState* c : m_moved)
        if (c) Examine(*c, index, events);
    for (ColliderState* c : m_moved)
        if (c) DropUnseen(*c, events);
    // Only now may the indices be reset, since Examine compares them to decide which of two listed
    // colliders tests a pair.
    for (ColliderState* c : m_moved)
        if (c) c->movedIndex = -1;
    m_moved.clear();
}

bool TriggerPairs::Overlaps(ColliderState& a, ColliderState& b) {
    if (a.shape.sphere && b.shape.sphere) {
        // Comparing squares saves a root: radii 1 and 0.5 overlap when the squared distance is
        // below 2.25. Spheres that just touch do not count, which matches the contact test.
        btScalar reach = a.shape.sphereRadius + b.shape.sphereRadius;
        return a.worldCenter.distance2(b.worldCenter) < reach * reach;
    }
    OverlapCallback callback;
    m_narrowphase.contactPairTest(&a.query, &b.query, callback);
    return callback.hit;
}

// Looks up what the collider overlaps now. A candidate that is itself listed and comes earlier in
// the list has already looked at this pair.
void TriggerPairs::Examine(ColliderState& c, const ColliderIndex& index, std::vector<PhysicsEvent>& events) {
    // A collider that lost its shape stamps nothing, so DropUnseen ends the pairs it still has.
    if (!c.hasShape) return;
    btVector3 min, max;
    c.query.getCollisionShape()->getAabb(c.query.getWorldTransform(), min, max);
    m_candidates.clear();
    index.Query(min, max, true, c.trigger, m_candidates);
    // In the order the colliders were registered, so that the order of a step's events (and what
    // handlers that keep the first few make of them) does not depend on the tree's shape.
    std::sort(m_candidates.begin(), m_candidates.end(),
              [](const ColliderState* x, const ColliderState* y) { return x->serial < y->serial; });
    for (ColliderState* other : m_candidates) {
        // With places 0 and 3 in the list, 0 tests the pair and 3 skips it. An unlisted candidate
        // has -1 and is tested here, as it will not look for itself.
        if (other->movedIndex >= 0 && other->movedIndex < c.movedIndex) continue;
        if (!MayPair(c, *other) || !Overlaps(c, *other)) continue;
        int found = FindPair(c, *other);
        uint32_t id = found >= 0 ? static_cast<uint32_t>(found) : NewPair(c, *other);
        if (found < 0) events.push_back(MakeEvent(PhysicsEvent::Kind::TriggerEnter, c, *other));
        m_pairs[id].seen = m_update;
    }
}

void TriggerPairs::DropUnseen(ColliderState& c, std::vector<PhysicsEvent>& events) {
    // Going backwards is needed because RemovePair fills the gap with the last entry, which has
    // been visited by then. It also takes the pair off the other collider's list, so two listed
    // colliders report one exit.
    for (size_t i = c.pairs.size(); i-- > 0;) {
        uint32_t id = c.pairs[i];
        Pair& p = m_pairs[id];
        if (p.seen == m_update) continue;
        events.push_back(MakeEvent(PhysicsEvent::Kind::TriggerExit, *p.a, *p.b));
        RemovePair(id);
    }
}

int TriggerPairs::FindPair(const ColliderState& a, const ColliderState& b) const {
    // Both colliders list the pair, so searching the shorter list is enough.
    const ColliderState& shorter = a.pairs.size() <= b.pairs.size() ? a : b;
    const ColliderState& other = &shorter == &a ? b : a;
    for (uint32_t id : shorter.pairs) {
        const Pair& p = m_pairs[id];
        if (p.a == &other || p.b == &other) return static_cast<int>(id);
    }
    return -1;
}

uint32_t TriggerPairs::NewPair(ColliderState& a, ColliderState& b) {
    uint32_t id;
    // Freed slots are reused and live pairs never move to another slot, so the ids held by
    // colliders stay valid.
    if (!m_free.empty()) {
        id = m_free.back();
        m_free.pop_back();
    } else {
        id = static_cast<uint32_t>(m_pairs.size());
        m_pairs.emplace_back();
    }
    m_pairs[id] = Pair{&a, &b, m_update};
    a.pairs.push_back(id);
    b.pairs.push_back(id);
    return id;
}

void TriggerPairs::RemovePair(uint32_t id) {
    Pair& p = m_pairs[id];
    // Both unlinks need the pair's pointers, so they come before the slot is cleared.
    Unlink(*p.a, id);
    Unlink(*p.b, id);
    p = Pair{};
    m_free.push_back(id);
}

void TriggerPairs::Unlink(ColliderState& c, uint32_t id) {
    for (size_t i = 0; i < c.pairs.size(); ++i)
        if (c.pairs[i] == id) {
            c.pairs[i] = c.pairs.back();
            c.pairs.pop_back();
            return;
        }
}

PhysicsEvent TriggerPairs::MakeEvent(PhysicsEvent::Kind kind, ColliderState& a, ColliderState& b) {
    PhysicsEvent e;
    e.kind = kind;
    e.a = Ref<Collider>(a.owner);
    e.b = Ref<Collider>(b.owner);
    e.serialA = a.serial;
    e.serialB = b.serial;
    return e;
}

}  // namespace engine::physics_detail
