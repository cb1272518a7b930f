/*
 * Sorts colliders into two box trees by trigger flag and answers box and ray queries from them. A
 * collider's record carries its leaf id and the tree it went into, so later updates reach the leaf
 * without a search. Query results are candidates: they matched a widened box, not the shape
 * itself.
 */
#include "platform/physics/bullet/ColliderIndex.h"

#include "platform/physics/bullet/ColliderState.h"

namespace engine::physics_detail {
namespace {

// Widening of stored boxes: a collider that moves less than this stays in its tree node.
constexpr btScalar BOX_MARGIN = 0.02f;

// Layer 5 gives 32. The layer has to lie in 0 to 31, as a longer shift of a 32-bit value is
// undefined.
uint32_t LayerBits(const ColliderState& c) { return 1u << static_cast<unsigned>(c.layer); }

void Expand(const BoxTree& tree, bool& any, btVector3& min, btVector3& max) {
    btVector3 treeMin, treeMax;
    if (!tree.Bounds(treeMin, treeMax)) return;
    if (!any) {
        min = treeMin;
        max = treeMax;
        any = true;
        return;
    }
    min.setMin(treeMin);
    max.setMax(treeMax);
}

}  // namespace

void ColliderIndex::Place(ColliderState& c, const btVector3& min, const btVector3& max) {
    // A leaf belongs to one tree, so a flipped flag takes it out first; Remove goes by
    // leafIsTrigger, the tree it is in.
    if (c.leaf != BoxTree::NONE && c.leafIsTrigger != c.trigger) Remove(c);
    BoxTree& tree = c.trigger ? m_triggers : m_solids;
    if (c.leaf == BoxTree::NONE) {
        btVector3 margin(BOX_MARGIN, BOX_MARGIN, BOX_MARGIN);
        c.leaf = tree.Insert(min - margin, max + margin, &c, LayerBits(c));
        c.leafIsTrigger = c.trigger;
        return;
    }
    // A box starting at x = 1.00 is stored from 0.98: a move to 0.99 changes nothing, one to 0.97
    // stores 0.95.
    tree.Move(c.leaf, min, max, BOX_MARGIN);  // no change when the stored box still holds it
}

void ColliderIndex::Remove(ColliderState& c) {
    if (c.leaf == BoxTree::NONE) return;
    (c.leafIsTrigger ? m_triggers : m_solids).Remove(c.leaf);
    c.leaf = BoxTree::NONE;
}

void ColliderIndex::LayerChanged(ColliderState& c) {
    if (c.leaf != BoxTree::NONE) (c.leafIsTrigger ? m_triggers : m_solids).SetLayers(c.leaf, LayerBits(c));
}

void ColliderIndex::Query(const btVector3& min, const btVector3& max, bool triggers, bool solids,
                          std::vector<ColliderState*>& out) const {
    auto collect = [&out](void* data) { out.push_back(static_cast<ColliderState*>(data)); };
    if (triggers) m_triggers.Query(min, max, collect);
    if (solids) m_solids.Query(min, max, collect);
}

void ColliderIndex::RayCandidates(const btVector3& from, const btVector3& to, bool triggers, uint32_t layers,
                                  std::vector<ColliderState*>& out) const {
    auto collect = [&out](void* data) { out.push_back(static_cast<ColliderState*>(data)); };
    if (triggers) m_triggers.RayQuery(from, to, layers, collect);
    // Solids are searched on every call; only triggers are optional.
    m_solids.RayQuery(from, to, layers, collect);
}

bool ColliderIndex::WorldBox(btVector3& min, btVector3& max) const {
    bool any = false;
    Expand(m_triggers, any, min, max);
    Expand(m_solids, any, min, max);
    return any;
}

}  // namespace engine::physics_detail
