#pragma once

// The trigger pairs overlapping now, and the step-by-step comparison that turns changes into enter
// and exit events. Private to the physics back-end.
//
// Only colliders that moved or changed since the last step are looked at: a pair of two colliders
// that both stayed put keeps its state, which is what comparing the whole overlap set with the
// previous step's would find too. Each listed collider queries the index around itself; pairs it
// no longer overlaps (and did before) exit, new ones enter. Pairs live in a pool and each collider
// keeps the list of its own, so forgetting a collider costs only its own pairs.

#include <cstdint>
#include <vector>

#include "platform/physics/bullet/PhysicsEvent.h"

class btCollisionWorld;

namespace engine::physics_detail {

struct ColliderState;
class ColliderIndex;

class TriggerPairs {
public:
    explicit TriggerPairs(btCollisionWorld& narrowphase) : m_narrowphase(narrowphase) {}

    // Lists a collider to be looked at in the next Update (it moved, changed or is new).
    void MarkMoved(ColliderState& collider);
    // Forgets every pair of the collider without events, and drops it from the moved list.
    void Forget(ColliderState& collider);

    // Compares the listed colliders' overlaps with their pairs; appends enter and exit events.
    void Update(const ColliderIndex& index, std::vector<PhysicsEvent>& events);

    size_t PairCount() const { return m_pairs.size() - m_free.size(); }
    // Whether the two colliders may form a trigger pair at all.
    static bool MayPair(const ColliderState& a, const ColliderState& b);

private:
    struct Pair {
        ColliderState* a = nullptr;
        ColliderState* b = nullptr;
        uint32_t seen = 0;  // the Update that last found the two overlapping
    };

    bool Overlaps(ColliderState& a, ColliderState& b);
    void Examine(ColliderState& collider, const ColliderIndex& index, std::vector<PhysicsEvent>& events);
    void DropUnseen(ColliderState& collider, std::vector<PhysicsEvent>& events);
    int FindPair(const ColliderState& a, const ColliderState& b) const;
    uint32_t NewPair(ColliderState& a, ColliderState& b);
    void RemovePair(uint32_t id);
    static void Unlink(ColliderState& collider, uint32_t id);
    static PhysicsEvent MakeEvent(PhysicsEvent::Kind kind, ColliderState& a, ColliderState& b);

    btCollisionWorld& m_narrowphase;
    std::vector<Pair> m_pairs;
    std::vector<uint32_t> m_free;
    std::vector<ColliderState*> m_moved;
    std::vector<ColliderState*> m_candidates;
    uint32_t m_update = 0;
};

}  // namespace engine::physics_detail
