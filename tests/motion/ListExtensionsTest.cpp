/*
 * Pins down how the list helpers treat ranges, indices, random picks and missing lists, and in
 * which order they destroy scene objects. Most lists hold the numbers 0 to n - 1, so an item's
 * value tells where it came from. The random helpers draw from the random source of the fixture's
 * world, which the shuffle tests reseed to get repeatable results. Destroying is checked by a
 * component that writes its object's name to a list owned by the test, after a tick has carried
 * the requests out.
 */
#include "motion/ListExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "motion/PlacementExtensions.h"
#include "motion/SceneObjectExtensions.h"
#include "platform/scene/World.h"
#include "support/TestWorld.h"

namespace motiontest {
namespace {

using Strings = std::vector<std::string>;

// Every value equals its own index, which makes a moved or overwritten item easy to spot.
std::vector<int> Range(int count) {
    std::vector<int> v(static_cast<size_t>(count));
    std::iota(v.begin(), v.end(), 0);
    return v;
}

// The helpers draw from the current World's random source.
class ListExtensionsTest : public ::testing::Test {
protected:
    // The world must exist while the helpers draw numbers, so even tests that make no objects use
    // this fixture.
    engine::World& World() { return m_test.World(); }

    testsupport::TestWorld m_test{{.engineTypes = false}};
};

// Stronger than an ordinary shuffle: no item may stay in its place. Two items therefore have one
// possible result, the swap, and lists of none or one cannot meet the rule and stay as they are.
TEST_F(ListExtensionsTest, ShuffleMovesEveryItemOfTwoOrMoreAndLeavesShorterListsAlone) {
    for (int count : {0, 1, 2, 3, 10, 255}) {
        for (uint32_t seed : {1u, 7u, 12345u}) {
            World().GetRandom().Reseed(seed);
            std::vector<int> list = Range(count);
            ListExtensions::Shuffle(&list);
            // Sorting a copy must give the original numbers back, which shows that no item was
            // lost or doubled.
            std::vector<int> sorted = list;
            std::sort(sorted.begin(), sorted.end());
            EXPECT_EQ(sorted, Range(count)) << count << " items, seed " << seed << ": not a permutation";
            if (count < 2) {
                EXPECT_EQ(list, Range(count));
                continue;
            }
            // Item i began at index i, so finding i there would mean that it did not move.
            for (int i = 0; i < count; ++i) EXPECT_NE(list[static_cast<size_t>(i)], i) << count << " items, seed " << seed;
            if (count == 2) {
                EXPECT_EQ(list, (std::vector<int>{1, 0}));
            }
        }
    }
}

TEST_F(ListExtensionsTest, ShuffleFollowsTheSeedOfTheSharedRandomSource) {
    // Reseeding before each shuffle makes the result depend on the seed alone and not on draws
    // made earlier.
    auto shuffled = [&](uint32_t seed) {
        World().GetRandom().Reseed(seed);
        std::vector<int> list = Range(20);
        ListExtensions::Shuffle(&list);
        return list;
    };
    EXPECT_EQ(shuffled(7), shuffled(7));
    EXPECT_NE(shuffled(7), shuffled(8));
}

// The two helpers read the same pair of numbers differently: Fill includes the end index and Split
// stops before it. For 2 and 4, Fill writes indices 2, 3 and 4, while Split returns items 2 and 3.
TEST_F(ListExtensionsTest, FillAndSplitTakeTheirRangesAsDescribed) {
    struct Case {
        int start, end;
        std::vector<int> filled;  // indices set to -1 by Fill(list, -1, start, end)
        std::vector<int> split;   // Split(list, start, end)
    } cases[] = {
        {2, 4, {2, 3, 4}, {2, 3}},
        {0, 0, {0}, {}},
        {8, 10, {8, 9}, {8, 9}},         // end = Count: the index past the end is skipped
        {9, 11, {}, {}},                 // end beyond Count: nothing
        {11, 12, {}, {}},
        {4, 2, {}, {}},                  // start after end
        {-2, 1, {0, 1}, {}},             // negative indices are skipped; Split needs 0 <= start
        {0, 10, Range(10), Range(10)},
    };
    for (const Case& c : cases) {
        std::vector<int> list = Range(10);
        ListExtensions::Fill(&list, -1, c.start, c.end);
        // Builds the expected list by hand from the indices in the table, so items outside the
        // range are checked as untouched too.
        std::vector<int> expected = Range(10);
        for (int i : c.filled) expected[static_cast<size_t>(i)] = -1;
        EXPECT_EQ(list, expected) << "Fill " << c.start << ".." << c.end;
        std::vector<int> source = Range(10);
        EXPECT_EQ(ListExtensions::Split(&source, c.start, c.end), c.split) << "Split " << c.start << ".." << c.end;
    }
    std::vector<int> all = Range(4);
    // Without a range the whole list is filled.
    ListExtensions::Fill(&all, 7);
    EXPECT_EQ(all, (std::vector<int>{7, 7, 7, 7}));
}

TEST_F(ListExtensionsTest, IndexHelpersWrapClampAndValidate) {
    const std::vector<int> ten = Range(10);
    struct Case {
        // Wrapping goes back to 0 for any index past the end and is no modulo: 12 on ten items
        // gives 0, not 2. Negative indices pass through both helpers unchanged, so a caller still
        // has to check them with IsValidIndex.
        int index, wrap, clamp;
        bool valid;
    } cases[] = {
        {5, 5, 5, true}, {9, 9, 9, true}, {10, 0, 9, false}, {12, 0, 9, false}, {-3, -3, -3, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ListExtensions::WrapIndex(&ten, c.index), c.wrap) << c.index;
        EXPECT_EQ(ListExtensions::ClampIndex(&ten, c.index), c.clamp) << c.index;
        EXPECT_EQ(ListExtensions::IsValidIndex(&ten, c.index), c.valid) << c.index;
    }
    // A typed null, because a bare nullptr would not tell the templates their item type.
    const std::vector<int>* none = nullptr;
    EXPECT_EQ(ListExtensions::WrapIndex(none, 3), 0);
    EXPECT_EQ(ListExtensions::ClampIndex(none, 3), 0);
    EXPECT_FALSE(ListExtensions::IsValidIndex(none, 0));
}

TEST_F(ListExtensionsTest, PushPopUnshiftAndLastItemWorkOnTheEnds) {
    Strings list{"a", "b", "a"};
    // Pop returns the last item but removes the first one equal to it. With duplicates the order
    // of the rest changes: a, b, a becomes b, a and not a, b.
    EXPECT_EQ(ListExtensions::Pop(&list), "a");
    EXPECT_EQ(list, (Strings{"b", "a"}));  // the first item equal to the last one is removed
    // Push and Unshift return the new number of items, and 0 when there is no list.
    EXPECT_EQ(ListExtensions::Push(&list, std::string("c")), 3);
    EXPECT_EQ(ListExtensions::Unshift(&list, std::string("z")), 4);
    EXPECT_EQ(list, (Strings{"z", "b", "a", "c"}));
    EXPECT_EQ(ListExtensions::LastItem(&list), "c");

    Strings empty;
    EXPECT_EQ(ListExtensions::Pop(&empty), "");
    EXPECT_EQ(ListExtensions::LastItem(&empty), "");
    Strings* none = nullptr;
    EXPECT_EQ(ListExtensions::Pop(none), "");
    EXPECT_EQ(ListExtensions::Push(none, std::string("x")), 0);
    EXPECT_EQ(ListExtensions::Unshift(none, std::string("x")), 0);
}

TEST_F(ListExtensionsTest, ConcatenateConcatAndClearAndRemoveDuplicates) {
    Strings list{"a"};
    Strings more{"b", "a"};
    // Returns its first argument, so calls can be chained, and leaves the second list as it was;
    // ConcatAndClear empties the second.
    EXPECT_EQ(ListExtensions::Concatenate(&list, &more), &list);
    EXPECT_EQ(list, (Strings{"a", "b", "a"}));
    EXPECT_EQ(more, (Strings{"b", "a"}));
    ListExtensions::ConcatAndClear(&list, &more);
    EXPECT_EQ(list, (Strings{"a", "b", "a", "b", "a"}));
    EXPECT_TRUE(more.empty());
    ListExtensions::RemoveDuplicates(&list);
    // The first of each set of equal items stays, in the old order.
    EXPECT_EQ(list, (Strings{"a", "b"}));

    Strings* none = nullptr;
    // A missing target gives null back, while a missing source leaves the target unchanged.
    EXPECT_EQ(ListExtensions::Concatenate(none, &list), nullptr);
    EXPECT_EQ(ListExtensions::Concatenate(&list, static_cast<const Strings*>(nullptr)), &list);
    ListExtensions::ConcatAndClear(&list, none);
    ListExtensions::ConcatAndClear(none, &list);
    EXPECT_EQ(list, (Strings{"a", "b"}));
    // Given the same list twice, the clearing comes last and wins, so the list ends up empty.
    ListExtensions::ConcatAndClear(&list, &list);
    EXPECT_TRUE(list.empty());
}

TEST_F(ListExtensionsTest, RandomPicksStayInsideTheListAndAvoidWhatIsExcluded) {
    const Strings list{"a", "b", "c", "d"};
    std::set<std::string> seen, seenExcludingB, seenExcludingList, seenExcludingIndex;
    // With four items, 400 draws make it practically certain that each allowed one turns up, so
    // the sets can be compared for equality and not just for forbidden items.
    for (int i = 0; i < 400; ++i) {
        seen.insert(ListExtensions::GetRandom(&list));
        seenExcludingB.insert(ListExtensions::GetRandomExcluding(&list, std::string("b")));
        seenExcludingList.insert(ListExtensions::GetRandomExcluding(&list, Strings{"a", "c"}));
        // An int excludes a position, here the last one, "d"; the two calls above exclude by
        // value.
        seenExcludingIndex.insert(ListExtensions::GetRandomExcluding(&list, 3));
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(seenExcludingB, (std::set<std::string>{"a", "c", "d"}));
    EXPECT_EQ(seenExcludingList, (std::set<std::string>{"b", "d"}));
    EXPECT_EQ(seenExcludingIndex, (std::set<std::string>{"a", "b", "c"}));

    // An excluded index past the end gives the first item; fewer than two items give none.
    EXPECT_EQ(ListExtensions::GetRandomExcluding(&list, 4), "a");
    const Strings one{"only"};
    // A single item is never returned, even when the exclusion does not match it: below two items
    // the result is a default value.
    EXPECT_EQ(ListExtensions::GetRandomExcluding(&one, std::string("x")), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(&one, Strings{}), "");
    EXPECT_EQ(ListExtensions::GetRandomExcluding(&one, 5), "");
    const Strings empty;
    EXPECT_EQ(ListExtensions::GetRandom(&empty), "");
}

TEST_F(ListExtensionsTest, AnExcludedIntOnAListOfIntsIsAnIndex) {
    // For a list of ints the index form is the one chosen, as a caller writing an int expects.
    const std::vector<int> list{10, 20};
    // Leaving out index 0 leaves only 20. If the 0 were taken as a value, nothing would be
    // excluded and 10 would come up as well.
    for (int i = 0; i < 50; ++i) EXPECT_EQ(ListExtensions::GetRandomExcluding(&list, 0), 20);
}

TEST_F(ListExtensionsTest, WeightedPicksFollowTheRunningSum) {
    const Strings list{"a", "b", "c"};
    struct Case {
        // There may be more weights than items but not fewer: four weights for three items are
        // accepted, two are refused with an exception.
        std::vector<float> weights;
        std::set<std::string> expected;
    } cases[] = {
        {{0, 1, 0}, {"b"}},
        {{1, 0, 0}, {"a"}},
        {{0, 0, 2}, {"a", "c"}},  // a draw of exactly 0 is reached by the first running sum
        {{1, 1, 1, 5}, {"a", "b", "c"}},  // the surplus weight ends the walk without a pick: item 0
    };
    for (const Case& c : cases) {
        std::set<std::string> picked;
        for (int i = 0; i < 300; ++i) picked.insert(ListExtensions::GetRandomWithWeights(&list, c.weights));
        // Checks only that no pick falls outside the expected set. It does not ask for every
        // expected item, since a draw of exactly 0 may well not occur in 300 tries.
        for (const std::string& p : picked) EXPECT_TRUE(c.expected.count(p)) << p;
    }
    EXPECT_THROW(ListExtensions::GetRandomWithWeights(&list, {1, 1}), std::invalid_argument);
}

TEST_F(ListExtensionsTest, OperationsThatNeedAListFailWithoutOne) {
    std::vector<int>* none = nullptr;
    // Wrapped as functions so that one loop can run them all and name the number of a call that
    // fails to throw.
    const std::vector<std::function<void()>> calls = {
        [&] { ListExtensions::GetRandom(none); },
        [&] { ListExtensions::GetRandomExcluding(none, std::vector<int>{}); },
        [&] { ListExtensions::GetRandomExcluding(none, 1); },
        [&] { ListExtensions::GetRandomWithWeights(none, {}); },
        [&] { ListExtensions::LastItem(none); },
        [&] { ListExtensions::Shuffle(none); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), std::invalid_argument) << "call " << i;
    // The others answer for a missing list.
    ListExtensions::Fill(none, 1);
    // The calls without an expectation pass by not throwing.
    ListExtensions::Fill(none, 1, 0, 1);
    ListExtensions::RemoveDuplicates(none);
    ListExtensions::DebugLog(none, 16, engine::Color::White());
    EXPECT_TRUE(ListExtensions::Split(none, 0, 1).empty());
}

// Records the order of destruction.
class DestroyOrder : public engine::Component {
public:
    void OnDestroyed() override { s_order->push_back(Name()); }
    // Points to a vector local to the running test, which must set it before an object is
    // destroyed and reset it before the vector goes away. OnDestroyed uses it without a check, so
    // no object with this component may outlive that reset.
    static inline std::vector<std::string>* s_order = nullptr;
};

TEST_F(ListExtensionsTest, SceneObjectListsAreValidUntilAnEntryIsGoneAndAreDestroyedLastFirst) {
    std::vector<std::string> order;
    DestroyOrder::s_order = &order;
    std::vector<engine::Ref<engine::SceneObject>> list;
    for (const char* name : {"A", "B", "C"}) {
        engine::SceneObject& o = World().CreateObject(name);
        o.AddComponent<DestroyOrder>();
        list.emplace_back(&o);
    }
    EXPECT_TRUE(ListExtensions::AreAllItemsValid(&list));
    std::vector<engine::Ref<engine::SceneObject>> empty;
    EXPECT_TRUE(ListExtensions::AreAllItemsValid(&empty));
    EXPECT_FALSE(ListExtensions::AreAllItemsValid(nullptr));

    World().Destroy(*list[1]);
    EXPECT_FALSE(ListExtensions::AreAllItemsValid(&list));  // asked to go counts as gone
    // Destroying takes effect in the tick; the list is asked before and after it to show that the
    // answer is the same for a request and for an object already gone.
    World().Tick(1.0f / 60);
    EXPECT_FALSE(ListExtensions::AreAllItemsValid(&list));
    // Drops the entry for B, so that only the order of the next call is recorded.
    order.clear();

    // The list still holds the dead entry for B between A and C. It is passed over, and the list
    // is empty at once, before the tick removes the objects.
    ListExtensions::DestroyAllAndClear(&list);
    EXPECT_TRUE(list.empty());
    World().Tick(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "A"}));
    DestroyOrder::s_order = nullptr;
}

TEST_F(ListExtensionsTest, DestroyAllChildrenGoesFromTheLastChildToTheFirst) {
    std::vector<std::string> order;
    DestroyOrder::s_order = &order;
    engine::SceneObject& parent = World().CreateObject("Parent");
    for (const char* name : {"First", "Second", "Third"})
        World().CreateObject(name, &parent.GetTransform()).AddComponent<DestroyOrder>();
    // The order matters to components that act when they are destroyed; the children are gone
    // after the next tick.
    PlacementExtensions::DestroyAllChildren(parent.GetTransform());
    World().Tick(1.0f / 60);
    EXPECT_EQ(order, (std::vector<std::string>{"Third", "Second", "First"}));
    EXPECT_EQ(parent.GetTransform().ChildCount(), 0);
    DestroyOrder::s_order = nullptr;
}

class Marker : public engine::Component {};

TEST_F(ListExtensionsTest, ComponentInSelfOrFirstParentSearchesUpwards) {
    engine::SceneObject& top = World().CreateObject("Top");
    engine::SceneObject& middle = World().CreateObject("Middle", &top.GetTransform());
    engine::SceneObject& leaf = World().CreateObject("Leaf", &middle.GetTransform());
    Marker* onTop = top.AddComponent<Marker>();
    // Markers are added from the top down, so each new one is nearer to the leaf and must take
    // over: first the grandparent's, then the parent's, then the leaf's own.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(&leaf), onTop);
    Marker* onMiddle = middle.AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(&leaf), onMiddle);
    Marker* own = leaf.AddComponent<Marker>();
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(&leaf), own);
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<Marker>(nullptr), nullptr);
    // No object on the way up has this component, so the search ends at the root with null.
    EXPECT_EQ(SceneObjectExtensions::GetComponentInSelfOrFirstParent<DestroyOrder>(&leaf), nullptr);
}

}  // namespace
}  // namespace motiontest
