#include "platform/physics/bullet/ColliderIndex.h"

#include "platform/physics/bullet/ColliderState.h"

namespace engine::physics_detail {
namespace {

// Widening of stored boxes: a collider that moves less than this stays in its tree node.
constexpr btScalar BOX_MARGIN = 0.02f;

struct Collect : btDbvt::ICollide {
    std::vector<ColliderState*>& out;
    explicit Collect(std::vector<ColliderState*>& o) : out(o) {}
    void Process(const btDbvtNode* leaf) override { out.push_back(static_cast<ColliderState*>(leaf->data)); }
};

void Expand(const btDbvt& tree, bool& any, btVector3& min, btVector3& max) {
    if (!tree.m_root) return;
    const btDbvtVolume& v = tree.m_root->volume;
    if (!any) {
        min = v.Mins();
        max = v.Maxs();
        any = true;
        return;
    }
    min.setMin(v.Mins());
    max.setMax(v.Maxs());
}

}  // namespace

void ColliderIndex::Place(ColliderState& c, const btVector3& min, const btVector3& max) {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    if (c.leaf && c.leafIsTrigger != c.trigger) Remove(c);
    btDbvt& tree = c.trigger ? m_triggers : m_solids;
    if (!c.leaf) {
        volume.Expand(btVector3(BOX_MARGIN, BOX_MARGIN, BOX_MARGIN));
        c.leaf = tree.insert(volume, &c);
        c.leafIsTrigger = c.trigger;
        return;
    }
    tree.update(c.leaf, volume, BOX_MARGIN);  // no change when the stored box still holds it
}

void ColliderIndex::Remove(ColliderState& c) {
    if (!c.leaf) return;
    (c.leafIsTrigger ? m_triggers : m_solids).remove(c.leaf);
    c.leaf = nullptr;
}

void ColliderIndex::Query(const btVector3& min, const btVector3& max, bool triggers, bool solids,
                          std::vector<ColliderState*>& out) const {
    btDbvtVolume volume = btDbvtVolume::FromMM(min, max);
    Collect collect(out);
    if (triggers) m_triggers.collideTV(m_triggers.m_root, volume, collect);
    if (solids) m_solids.collideTV(m_solids.m_root, volume, collect);
}

void ColliderIndex::RayCandidates(const btVector3& from, const btVector3& to, bool triggers,
                                  std::vector<ColliderState*>& out) const {
    Collect collect(out);
    if (triggers) btDbvt::rayTest(m_triggers.m_root, from, to, collect);
    btDbvt::rayTest(m_solids.m_root, from, to, collect);
}

bool ColliderIndex::WorldBox(btVector3& min, btVector3& max) const {
    bool any = false;
    Expand(m_triggers, any, min, max);
    Expand(m_solids, any, min, max);
    return any;
}

}  // namespace engine::physics_detail
