#include "platform/physics/bullet/BoxTree.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {
namespace {

btScalar Area(const btVector3& min, const btVector3& max) {
    btVector3 d = max - min;
    return 2 * (d.x() * d.y() + d.y() * d.z() + d.z() * d.x());
}

btScalar UnionArea(const btVector3& minA, const btVector3& maxA, const btVector3& minB, const btVector3& maxB) {
    btVector3 min = minA, max = maxA;
    min.setMin(minB);
    max.setMax(maxB);
    return Area(min, max);
}

bool Contains(const btVector3& outerMin, const btVector3& outerMax, const btVector3& min, const btVector3& max) {
    return outerMin.x() <= min.x() && outerMin.y() <= min.y() && outerMin.z() <= min.z() && outerMax.x() >= max.x() &&
           outerMax.y() >= max.y() && outerMax.z() >= max.z();
}

}  // namespace

BoxTree::Id BoxTree::Insert(const btVector3& min, const btVector3& max, void* data, uint32_t layers) {
    Id leaf = NewNode();
    Node& n = At(leaf);
    n.min = min;
    n.max = max;
    n.data = data;
    n.height = 0;
    n.layers = layers;
    InsertLeaf(leaf);
    ++m_leaves;
    return leaf;
}

void BoxTree::Remove(Id leaf) {
    RemoveLeaf(leaf);
    FreeNode(leaf);
    --m_leaves;
}

bool BoxTree::Move(Id leaf, const btVector3& min, const btVector3& max, btScalar margin) {
    Node& n = At(leaf);
    if (Contains(n.min, n.max, min, max)) return false;
    RemoveLeaf(leaf);
    btVector3 widen(margin, margin, margin);
    Node& moved = At(leaf);
    moved.min = min - widen;
    moved.max = max + widen;
    InsertLeaf(leaf);
    return true;
}

void BoxTree::SetLayers(Id leaf, uint32_t layers) {
    At(leaf).layers = layers;
    for (Id index = At(leaf).parent; index != NONE; index = At(index).parent) {
        Node& n = At(index);
        n.layers = At(n.child1).layers | At(n.child2).layers;
    }
}

bool BoxTree::Bounds(btVector3& min, btVector3& max) const {
    if (m_root == NONE) return false;
    min = At(m_root).min;
    max = At(m_root).max;
    return true;
}

BoxTree::Id BoxTree::NewNode() {
    if (m_free == NONE) {
        m_nodes.emplace_back();
        return static_cast<Id>(m_nodes.size() - 1);
    }
    Id id = m_free;
    m_free = At(id).parent;
    At(id) = Node{};
    return id;
}

void BoxTree::FreeNode(Id id) {
    Node& n = At(id);
    n = Node{};
    n.height = -1;
    n.parent = m_free;
    m_free = id;
}

// The leaf goes where it enlarges the tree's boxes least (the sum of their surface areas), but
// always next to a node at most one level high: the new parent is then balanced itself, each node
// above it grows by at most one level, and one rotation per node on the way back up restores the
// balance.
void BoxTree::InsertLeaf(Id leaf) {
    if (m_root == NONE) {
        m_root = leaf;
        At(leaf).parent = NONE;
        return;
    }
    const btVector3 min = At(leaf).min, max = At(leaf).max;
    Id index = m_root;
    while (!At(index).IsLeaf()) {
        const Node& n = At(index);
        btScalar combined = UnionArea(n.min, n.max, min, max);
        // Pairing the leaf with this whole node costs a new parent of the combined size; going
        // further down costs at least the growth of this node.
        btScalar here = 2 * combined;
        btScalar inherited = 2 * (combined - Area(n.min, n.max));
        auto descent = [&](Id child) {
            const Node& c = At(child);
            btScalar grown = UnionArea(c.min, c.max, min, max);
            return inherited + (c.IsLeaf() ? grown : grown - Area(c.min, c.max));
        };
        btScalar cost1 = descent(n.child1), cost2 = descent(n.child2);
        if (n.height <= 1 && here < cost1 && here < cost2) break;
        index = cost1 < cost2 ? n.child1 : n.child2;
    }
    Id sibling = index;
    Id oldParent = At(sibling).parent;
    Id parent = NewNode();  // may move the nodes: no references are held across it
    Node& p = At(parent);
    p.parent = oldParent;
    p.child1 = sibling;
    p.child2 = leaf;
    At(sibling).parent = parent;
    At(leaf).parent = parent;
    if (oldParent == NONE) m_root = parent;
    else Replace(oldParent, sibling, parent);
    Refit(parent);
}

void BoxTree::RemoveLeaf(Id leaf) {
    if (leaf == m_root) {
        m_root = NONE;
        return;
    }
    Id parent = At(leaf).parent;
    Id grandParent = At(parent).parent;
    Id sibling = At(parent).child1 == leaf ? At(parent).child2 : At(parent).child1;
    At(sibling).parent = grandParent;
    FreeNode(parent);
    At(leaf).parent = NONE;
    if (grandParent == NONE) {
        m_root = sibling;
        return;
    }
    Replace(grandParent, parent, sibling);
    Refit(grandParent);
}

void BoxTree::Replace(Id parent, Id oldChild, Id newChild) {
    Node& p = At(parent);
    if (p.child1 == oldChild) p.child1 = newChild;
    else p.child2 = newChild;
}

// Heights and boxes from `from` up to the root, rotating where a branch grew too tall.
void BoxTree::Refit(Id from) {
    for (Id index = from; index != NONE; index = At(index).parent) {
        index = Balance(index);
        Fit(index);
    }
}

void BoxTree::Fit(Id node) {
    Node& n = At(node);
    const Node& a = At(n.child1);
    const Node& b = At(n.child2);
    n.height = 1 + std::max(a.height, b.height);
    n.layers = a.layers | b.layers;
    n.min = a.min;
    n.max = a.max;
    n.min.setMin(b.min);
    n.max.setMax(b.max);
}

// If one child of `a` is more than one level taller than the other, that child takes a's place
// and a takes the shorter of its two children; returns the node now at a's place.
BoxTree::Id BoxTree::Balance(Id a) {
    Node& A = At(a);
    if (A.IsLeaf()) return a;
    // From the children's heights: a's own is refitted only after this.
    int lean = At(A.child2).height - At(A.child1).height;
    if (lean >= -1 && lean <= 1) return a;
    Id up = lean > 1 ? A.child2 : A.child1;  // the taller child
    Node& U = At(up);
    Id tall = At(U.child1).height > At(U.child2).height ? U.child1 : U.child2;
    Id low = tall == U.child1 ? U.child2 : U.child1;
    // `up` takes a's place, with a and its own taller child below it ...
    U.parent = A.parent;
    if (U.parent == NONE) m_root = up;
    else Replace(U.parent, a, up);
    U.child1 = a;
    U.child2 = tall;
    A.parent = up;
    // ... and a keeps its other child and takes up's shorter one where up was.
    if (lean > 1) A.child2 = low;
    else A.child1 = low;
    At(low).parent = a;
    Fit(a);
    Fit(up);
    return up;
}

bool BoxTree::Overlap(const Node& n, const btVector3& min, const btVector3& max) {
    return n.min.x() <= max.x() && n.max.x() >= min.x() && n.min.y() <= max.y() && n.max.y() >= min.y() &&
           n.min.z() <= max.z() && n.max.z() >= min.z();
}

// Slab test of the segment from + t * delta, t in [0, 1], against the node's box.
bool BoxTree::SegmentCrosses(const Node& n, const btVector3& from, const btVector3& delta) {
    btScalar enter = 0, leave = 1;
    for (int i = 0; i < 3; ++i) {
        if (delta[i] == 0) {
            if (from[i] < n.min[i] || from[i] > n.max[i]) return false;
            continue;
        }
        btScalar t1 = (n.min[i] - from[i]) / delta[i];
        btScalar t2 = (n.max[i] - from[i]) / delta[i];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        leave = std::min(leave, t2);
        if (enter > leave) return false;
    }
    return true;
}

void BoxTree::TooDeep() { throw std::logic_error("BoxTree: the tree is deeper than a balanced tree can be"); }

bool BoxTree::Valid() const {
    size_t leaves = 0;
    if (m_root != NONE && !ValidBelow(m_root, NONE, leaves)) return false;
    return leaves == m_leaves;
}

bool BoxTree::ValidBelow(Id node, Id parent, size_t& leaves) const {
    const Node& n = At(node);
    if (n.parent != parent || n.height < 0) return false;
    if (n.IsLeaf()) {
        ++leaves;
        return n.height == 0 && n.child2 == NONE;
    }
    const Node& a = At(n.child1);
    const Node& b = At(n.child2);
    if (n.height != 1 + std::max(a.height, b.height) || std::abs(a.height - b.height) > 1) return false;
    btVector3 min = a.min, max = a.max;
    min.setMin(b.min);
    max.setMax(b.max);
    if (!(min == n.min) || !(max == n.max) || n.layers != (a.layers | b.layers)) return false;
    return ValidBelow(n.child1, node, leaves) && ValidBelow(n.child2, node, leaves);
}

}  // namespace engine::physics_detail
