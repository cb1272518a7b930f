// The physics back-end's box tree: balanced whatever the order boxes arrive in, and its queries
// find exactly the boxes they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/physics/bullet/BoxTree.h"

namespace {

using engine::physics_detail::BoxTree;

// The test's own record of a box in the tree. Its index in the vector is the tag given to the
// tree, and min and max must equal the bounds the tree stores, not merely those asked for. A leaf
// of NONE means the box is not in the tree.
struct Box {
    btVector3 min, max;
    BoxTree::Id leaf = BoxTree::NONE;
};

// Touching faces count as meeting. The tree has to draw the line in the same place for its results
// to match.
bool Meets(const Box& b, const btVector3& min, const btVector3& max) {
    return b.min.x() <= max.x() && b.max.x() >= min.x() && b.min.y() <= max.y() && b.max.y() >= min.y() &&
           b.min.z() <= max.z() && b.max.z() >= min.z();
}

// Turns the data pointers back into indices. The tree reports in an order of its own, so they are
// sorted to be comparable with Expected, which counts upwards.
std::vector<int> Found(const BoxTree& tree, const btVector3& min, const btVector3& max) {
    std::vector<int> out;
    tree.Query(min, max, [&](void* data) { out.push_back(static_cast<int>(reinterpret_cast<intptr_t>(data))); });
    std::sort(out.begin(), out.end());
    return out;
}

// The reference answer: every box still in the tree is tested directly, without any structure that
// could go wrong.
std::vector<int> Expected(const std::vector<Box>& boxes, const btVector3& min, const btVector3& max) {
    std::vector<int> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].leaf != BoxTree::NONE && Meets(boxes[i], min, max)) out.push_back(static_cast<int>(i));
    return out;
}

// The pointer only carries a number and must not be dereferenced. Index 0 usually becomes a null
// pointer, so the tree must report null data like any other.
void* Tag(size_t i) { return reinterpret_cast<void*>(static_cast<intptr_t>(i)); }

// The depth an AVL-balanced tree of n leaves cannot exceed.
int HeightBound(size_t leaves) { return static_cast<int>(std::ceil(1.45 * std::log2(double(leaves) + 2))); }

TEST(BoxTreeTest, BoxesPouredInOrderAlongALineStayInABalancedTree) {
    // A trail: each box overlaps its neighbours, in the order a drag pours them.
    BoxTree tree;
    std::vector<Box> boxes;
    // The centres are 0.0455 apart and the boxes 0.4 wide, so a box overlaps about eight others on
    // each side. Sorted input like this would turn a tree without balancing into a chain thousands
    // of levels deep.
    for (size_t i = 0; i < 5000; ++i) {
        btVector3 c(0.0455f * float(i), 0.2f, 0.0f), r(0.2f, 0.2f, 0.2f);
        boxes.push_back({c - r, c + r});
        boxes.back().leaf = tree.Insert(c - r, c + r, Tag(i));
        if (i % 500 == 0) {
            ASSERT_TRUE(tree.Valid()) << i;
        }
        // Checked after each insertion, so that a passing excess of height cannot go unnoticed
        // between two validity checks.
        ASSERT_LE(tree.Height(), HeightBound(i + 1)) << i;
    }
    EXPECT_TRUE(tree.Valid());
    EXPECT_EQ(tree.LeafCount(), 5000u);
    // Slightly stricter than HeightBound, which gives 18 for 5000 leaves; a perfectly balanced
    // tree would need 13.
    EXPECT_LE(tree.Height(), 17);
    // Covers both ends as well as the middle: the last centre is at about 227.45, so the query
    // from 227.5 reaches past the end of the trail.
    for (float x : {0.0f, 11.3f, 100.0f, 227.5f}) {
        btVector3 min(x, 0.1f, -0.1f), max(x + 0.3f, 0.3f, 0.1f);
        EXPECT_EQ(Found(tree, min, max), Expected(boxes, min, max)) << x;
    }
    EXPECT_TRUE(Found(tree, btVector3(-5, 0, 0), btVector3(-1, 1, 1)).empty());
}

TEST(BoxTreeTest, MovesAndRemovalsInAnyOrderKeepItBalancedAndExact) {
    // The fixed seed repeats the same sequence with a given standard library, so a failing step
    // number can be reproduced.
    std::mt19937 random(11);
    std::uniform_real_distribution<float> at(-20, 20), size(0.05f, 1.5f);
    std::uniform_int_distribution<int> op(0, 9);
    BoxTree tree;
    std::vector<Box> boxes;
    auto randomBox = [&](Box& b) {
        // The y range is a tenth of the others, which crowds the boxes into a flat layer and gives
        // more overlaps.
        btVector3 c(at(random), at(random) * 0.1f, at(random)), r(size(random), size(random), size(random));
        b.min = c - r;
        b.max = c + r;
    };
    for (int step = 0; step < 6000; ++step) {
        // Of the ten values, 0 to 4 insert, 5 to 7 move and 8 or 9 remove. The tree thus gains
        // about three boxes in ten steps and grows while it is being disturbed.
        int o = op(random);
        std::vector<size_t> live;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (boxes[i].leaf != BoxTree::NONE) live.push_back(i);
        // With nothing live this must insert, whatever was drawn: the other branches take a
        // remainder by live.size().
        if (o < 5 || live.empty()) {
            boxes.emplace_back();
            randomBox(boxes.back());
            // Entries are appended and not erased, even after a removal, so an index used as a tag
            // keeps meaning the same box.
            boxes.back().leaf = tree.Insert(boxes.back().min, boxes.back().max, Tag(boxes.size() - 1));
        } else if (o < 8) {
            Box& b = boxes[live[size_t(random()) % live.size()]];
            // The new bounds go into a copy, as the record may change only once the tree has
            // accepted the move.
            Box moved = b;
            randomBox(moved);
            ASSERT_TRUE(tree.Move(b.leaf, moved.min, moved.max, 0.1f));
            btVector3 margin(0.1f, 0.1f, 0.1f);
            // Move stores the box widened by the margin on each side, and queries answer for that
            // wider box. With the tight bounds here, Expected would miss boxes the tree rightly
            // finds.
            b.min = moved.min - margin;
            b.max = moved.max + margin;
            // Inside its stored box already: nothing to do.
            EXPECT_FALSE(tree.Move(b.leaf, moved.min, moved.max, 0.1f));
        } else {
            Box& b = boxes[live[size_t(random()) % live.size()]];
            tree.Remove(b.leaf);
            // Takes the box out of `live` and Expected, so that its leaf is not moved or removed
            // again.
            b.leaf = BoxTree::NONE;
        }
        // The brute-force comparison is kept to every 200th step. ASSERT ends the test at the
        // first mismatch, since later steps build on the same tree.
        if (step % 200 == 0) {
            ASSERT_TRUE(tree.Valid()) << step;
            ASSERT_LE(tree.Height(), HeightBound(tree.LeafCount())) << step;
            for (int q = 0; q < 5; ++q) {
                Box query;
                randomBox(query);
                ASSERT_EQ(Found(tree, query.min, query.max), Expected(boxes, query.min, query.max)) << step;
            }
        }
    }
    // Emptying the tree shows the end state: no leaves, a height of -1, and no bounds to report.
    for (Box& b : boxes)
        if (b.leaf != BoxTree::NONE) tree.Remove(b.leaf);
    EXPECT_TRUE(tree.Valid());
    EXPECT_EQ(tree.LeafCount(), 0u);
    EXPECT_EQ(tree.Height(), -1);
    btVector3 min, max;
    EXPECT_FALSE(tree.Bounds(min, max));
}

TEST(BoxTreeTest, ARayFindsTheBoxesItsSegmentCrosses) {
    BoxTree tree;
    // Unit boxes at x = 0, 3, 6 on the floor, one raised above x = 3.
    tree.Insert(btVector3(-0.5f, 0, -0.5f), btVector3(0.5f, 1, 0.5f), Tag(0));
    tree.Insert(btVector3(2.5f, 0, -0.5f), btVector3(3.5f, 1, 0.5f), Tag(1));
    tree.Insert(btVector3(5.5f, 0, -0.5f), btVector3(6.5f, 1, 0.5f), Tag(2));
    tree.Insert(btVector3(2.5f, 4, -0.5f), btVector3(3.5f, 5, 0.5f), Tag(3));
    auto hits = [&](btVector3 from, btVector3 to) {
        std::vector<int> out;
        // The mask has every bit set, so layers play no part in this test.
        tree.RayQuery(from, to, ~0u, [&](void* d) { out.push_back(static_cast<int>(reinterpret_cast<intptr_t>(d))); });
        std::sort(out.begin(), out.end());
        return out;
    };
    struct Case {
        btVector3 from, to;
        std::vector<int> boxes;
    };
    // The diagonal traced: y rises 1.4 per unit of x, so the segment enters the first box through
    // its floor at x = -0.29. Over x = 2.5 to 3.5 it runs from y = 3.9 to 5.3, above box 1 but
    // through box 3. The query works on a segment, not an endless ray: the second case ends at x =
    // 4 and must not report the box at 6.
    std::vector<Case> cases{
        {{-2, 0.5f, 0}, {8, 0.5f, 0}, {0, 1, 2}},      // along the floor row, axis-parallel
        {{-2, 0.5f, 0}, {4, 0.5f, 0}, {0, 1}},         // stops before the third
        {{3, 10, 0}, {3, -1, 0}, {1, 3}},              // straight down through the stack
        {{3, 10, 2}, {3, -1, 2}, {}},                  // beside it
        {{0, 0.5f, 0}, {0, 0.6f, 0}, {0}},             // starts inside
        {{-1, 3, 0}, {7, 3, 0}, {}},                   // between the rows
        {{-1, -1, 0}, {4, 6, 0}, {0, 3}},              // diagonal: the first box's corner, then the raised one
    };
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(hits(cases[i].from, cases[i].to), cases[i].boxes) << "case " << i;
}

TEST(BoxTreeTest, ARayPassesByTheBoxesOfLayersItDoesNotAskFor) {
    BoxTree tree;
    // Boxes along x on layers 0, 2, 9, 2, 0; a ray along the row.
    const uint32_t layers[] = {1u << 0, 1u << 2, 1u << 9, 1u << 2, 1u << 0};
    // Kept because SetLayers and Remove address a box by the id Insert returned.
    std::vector<BoxTree::Id> leaves;
    for (int i = 0; i < 5; ++i)
        leaves.push_back(tree.Insert(btVector3(float(i) * 2 - 0.5f, 0, -0.5f), btVector3(float(i) * 2 + 0.5f, 1, 0.5f),
                                     Tag(static_cast<size_t>(i)), layers[i]));
    // The ray passes through all five boxes, centred at x = 0, 2, 4, 6 and 8, so whatever is
    // missing from a result was left out by the mask.
    auto hits = [&](uint32_t mask) {
        std::vector<int> out;
        tree.RayQuery(btVector3(-2, 0.5f, 0), btVector3(12, 0.5f, 0), mask,
                      [&](void* d) { out.push_back(static_cast<int>(reinterpret_cast<intptr_t>(d))); });
        std::sort(out.begin(), out.end());
        return out;
    };
    EXPECT_EQ(hits(~0u), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(hits(~(1u << 2)), (std::vector<int>{0, 2, 4}));
    EXPECT_EQ(hits(1u << 9), (std::vector<int>{2}));
    EXPECT_EQ(hits(1u << 5), (std::vector<int>{}));
    // Box 2 goes from layer 9 to layer 2 in place. Both directions are checked: the old layer must
    // stop finding it, and the new one must start to.
    tree.SetLayers(leaves[2], 1u << 2);
    EXPECT_TRUE(tree.Valid());
    EXPECT_EQ(hits(1u << 9), (std::vector<int>{}));
    EXPECT_EQ(hits(1u << 2), (std::vector<int>{1, 2, 3}));
    // Takes out the other two boxes of layer 2, so the last query shows that box 2 is still found
    // by its new layer after its neighbours are gone.
    tree.Remove(leaves[1]);
    tree.Remove(leaves[3]);
    EXPECT_TRUE(tree.Valid());
    EXPECT_EQ(hits(1u << 2), (std::vector<int>{2}));
}

}  // namespace
