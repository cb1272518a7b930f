#pragma once

// A tree of axis-aligned boxes that stays balanced as boxes come and go: every insertion and
// removal rotates the nodes on its way back up, so that no branch is more than one level taller
// than its sibling and a tree of n boxes is at most about 1.44 log2 n deep. Private to the physics
// back-end.
//
// Bullet's dynamic tree (btDbvt) puts a new box next to the nearest one and never rotates, so
// boxes that arrive in order along a line (a poured trail of gunpowder) hang in a chain as deep as
// the trail is long: 3,000 levels for 5,000 grains, and each insertion walks all of them. Its
// incremental optimisation only halves that depth.

#include <LinearMath/btVector3.h>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine::physics_detail {

class BoxTree {
public:
    using Id = int32_t;
    static constexpr Id NONE = -1;

    // A new leaf holding `data`, with the box [min, max] and the layer bits `layers` (which ray
    // queries filter by).
    Id Insert(const btVector3& min, const btVector3& max, void* data, uint32_t layers = ~0u);
    void Remove(Id leaf);
    // Gives the leaf the box [min, max] widened by `margin` on every side, unless its box already
    // holds [min, max]; returns whether it changed.
    bool Move(Id leaf, const btVector3& min, const btVector3& max, btScalar margin);
    void SetLayers(Id leaf, uint32_t layers);

    // Calls visit(data) for every leaf whose box meets [min, max].
    template <class Visit>
    void Query(const btVector3& min, const btVector3& max, Visit&& visit) const;
    // Calls visit(data) for every leaf with a layer bit of `layers` whose box the segment from
    // `from` to `to` crosses.
    template <class Visit>
    void RayQuery(const btVector3& from, const btVector3& to, uint32_t layers, Visit&& visit) const;

    // The box around every leaf; false when the tree is empty.
    bool Bounds(btVector3& min, btVector3& max) const;
    size_t LeafCount() const { return m_leaves; }
    // Levels below the root: 0 for a single leaf, -1 when empty.
    int Height() const { return m_root == NONE ? -1 : m_nodes[static_cast<size_t>(m_root)].height; }
    // Whether every node's links, box, height and balance are as they should be (for tests).
    bool Valid() const;

private:
    struct Node {
        btVector3 min;
        btVector3 max;
        void* data = nullptr;
        Id parent = NONE;
        Id child1 = NONE;  // NONE on leaves
        Id child2 = NONE;
        int32_t height = 0;  // 0 on leaves, -1 on free nodes
        uint32_t layers = 0;  // the leaf's layer bits; on inner nodes, those of every leaf below
        bool IsLeaf() const { return child1 == NONE; }
    };

    // A balanced tree of 2^31 leaves is under 48 levels deep; a depth-first walk keeps at most one
    // pending node per level.
    static constexpr int STACK_SIZE = 96;

    Node& At(Id id) { return m_nodes[static_cast<size_t>(id)]; }
    const Node& At(Id id) const { return m_nodes[static_cast<size_t>(id)]; }
    Id NewNode();
    void FreeNode(Id id);
    void InsertLeaf(Id leaf);
    void RemoveLeaf(Id leaf);
    void Refit(Id from);
    Id Balance(Id a);
    void Fit(Id node);
    void Replace(Id parent, Id oldChild, Id newChild);
    bool ValidBelow(Id node, Id parent, size_t& leaves) const;
    static bool Overlap(const Node& n, const btVector3& min, const btVector3& max);
    static bool SegmentCrosses(const Node& n, const btVector3& from, const btVector3& delta);
    [[noreturn]] static void TooDeep();
    // Depth first over the nodes `meets` accepts, calling visit(data) on each accepted leaf.
    template <class Meets, class Visit>
    void Walk(Meets&& meets, Visit&& visit) const;

    std::vector<Node> m_nodes;
    Id m_root = NONE;
    Id m_free = NONE;  // free nodes, linked through `parent`
    size_t m_leaves = 0;
};

template <class Meets, class Visit>
void BoxTree::Walk(Meets&& meets, Visit&& visit) const {
    if (m_root == NONE) return;
    Id stack[STACK_SIZE];
    int top = 0;
    stack[top++] = m_root;
    while (top > 0) {
        const Node& n = At(stack[--top]);
        if (!meets(n)) continue;
        if (n.IsLeaf()) {
            visit(n.data);
            continue;
        }
        if (top + 2 > STACK_SIZE) TooDeep();
        stack[top++] = n.child2;
        stack[top++] = n.child1;
    }
}

template <class Visit>
void BoxTree::Query(const btVector3& min, const btVector3& max, Visit&& visit) const {
    Walk([&](const Node& n) { return Overlap(n, min, max); }, visit);
}

template <class Visit>
void BoxTree::RayQuery(const btVector3& from, const btVector3& to, uint32_t layers, Visit&& visit) const {
    const btVector3 delta = to - from;
    Walk([&](const Node& n) { return (n.layers & layers) != 0 && SegmentCrosses(n, from, delta); }, visit);
}

}  // namespace engine::physics_detail
