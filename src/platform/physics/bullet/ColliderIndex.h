#pragma once

// Bounding-box trees of every registered collider, one for triggers and one for solids, with box
// and ray queries; ray queries pass by branches that hold no collider of the layers asked for.
// Private to the physics back-end.
//
// They take the place of a broadphase pair cache: trigger pairs are found by querying the trees
// only around colliders that moved or changed, so resting colliders cost nothing per step. The
// trees stay balanced as colliders come and go (see BoxTree), so a query or an insertion costs the
// logarithm of the number of colliders, also for a trail poured in order.

#include <vector>

#include "platform/physics/bullet/BoxTree.h"

namespace engine::physics_detail {

struct ColliderState;

class ColliderIndex {
public:
    ColliderIndex() = default;
    ColliderIndex(const ColliderIndex&) = delete;
    ColliderIndex& operator=(const ColliderIndex&) = delete;

    // Puts the collider in its tree (by its trigger flag) with the given world box, or moves it
    // there. The stored box is widened a little so that small moves need no tree update.
    void Place(ColliderState& collider, const btVector3& min, const btVector3& max);
    void Remove(ColliderState& collider);
    // The collider's layer (ColliderState::layer) changed.
    void LayerChanged(ColliderState& collider);

    // Colliders whose stored box meets [min, max], from the trigger tree and/or the solid tree.
    void Query(const btVector3& min, const btVector3& max, bool triggers, bool solids,
               std::vector<ColliderState*>& out) const;
    // Colliders on a layer of `layers` whose stored box the segment from `from` to `to` crosses.
    void RayCandidates(const btVector3& from, const btVector3& to, bool triggers, uint32_t layers,
                       std::vector<ColliderState*>& out) const;
    // The box around every stored collider; false when the index is empty.
    bool WorldBox(btVector3& min, btVector3& max) const;

private:
    BoxTree m_triggers;
    BoxTree m_solids;
};

}  // namespace engine::physics_detail
