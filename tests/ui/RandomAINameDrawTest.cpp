/*
 * Checks how names are drawn from a mixed and a restricted list, and how shuffling reorders both.
 * The lists and the draw index are reached through static functions, so each case makes a
 * TestWorld first, and a new world brings back the authored order and index 0. A draw reads the
 * name at the index and moves it on. A shuffle changes the order but leaves the index where it
 * was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestWorld.h"
#include "ui/RandomAINameManager.h"

namespace {

using Names = std::vector<std::string>;

// Each call has a world of its own, so two calls start from the same order and differ by the seed
// alone. The lists are copied out before that world ends.
Names Shuffled(int seed) {
    testsupport::TestWorld world;
    RandomAINameManager::ShuffleList(seed);
    Names both = RandomAINameManager::NameList();
    const Names& restricted = RandomAINameManager::NameListRestricted();
    both.insert(both.end(), restricted.begin(), restricted.end());
    return both;
}

TEST(RandomAINameDrawTest, WithoutAShuffleTheDrawsFollowTheListAndWrap) {
    testsupport::TestWorld world;
    const Names list = RandomAINameManager::NameList();
    Names drawn;
    // The mixed list has 255 names: this many draws must reproduce it exactly, and the next one
    // starts over.
    for (int i = 0; i < 255; ++i) drawn.push_back(RandomAINameManager::GetRandomName());
    EXPECT_EQ(drawn, list);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), list.front());
}

TEST(RandomAINameDrawTest, TheTwoDrawsShareOneIndex) {
    testsupport::TestWorld world;
    const Names& mixed = RandomAINameManager::NameList();
    const Names& restricted = RandomAINameManager::NameListRestricted();
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[0]);
    EXPECT_EQ(RandomAINameManager::GetRandomName(), mixed[1]);
    EXPECT_EQ(RandomAINameManager::GetRandomNameRestricted(), restricted[2]);
    // Past the end of the shorter list the mixed draw reads at the index modulo its length.
    for (int i = 3; i < 260; ++i) RandomAINameManager::GetRandomNameRestricted();
    // Three draws and 257 more give 260, without a wrap, so the restricted list is longer than
    // that.
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 260);
    // 260 % 255 is 5, so the sixth name is read; afterwards the index returns to 0 and does not go
    // on to 6.
    EXPECT_EQ(RandomAINameManager::GetRandomName(), mixed[260 % 255]);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
    // From 0, a full round of the 270 restricted names ends at 0 again.
    for (int i = 0; i < 270; ++i) RandomAINameManager::GetRandomNameRestricted();
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
}

TEST(RandomAINameDrawTest, ASeededShuffleRepeatsAndMovesEveryEntry) {
    const Names first = Shuffled(7);
    EXPECT_EQ(Shuffled(7), first);
    EXPECT_NE(Shuffled(8), first);
    testsupport::TestWorld world;
    // Copies, because the shuffle below reorders the manager's lists.
    const Names mixed = RandomAINameManager::NameList();
    const Names restricted = RandomAINameManager::NameListRestricted();
    RandomAINameManager::ShuffleList(7);
    EXPECT_EQ(world.World().GetRandom().Seed(), 7u);
    // Every entry moved; a place can still read the same only where a repeated name landed on its
    // twin (the mixed list has three such names, the restricted one "Jordan").
    auto same = [](const Names& a, const Names& b) {
        size_t count = 0;
        for (size_t i = 0; i < a.size(); ++i) count += a[i] == b[i];
        return count;
    };
    EXPECT_LE(same(RandomAINameManager::NameList(), mixed), 3u);
    EXPECT_LE(same(RandomAINameManager::NameListRestricted(), restricted), 2u);
}

TEST(RandomAINameDrawTest, ShuffleWithoutASeedKeepsTheRunsRandomSourceAndTheIndex) {
    Names once;
    {
        testsupport::TestWorld world({.seed = 99});
        // Moves the index to 1, so that a shuffle which reset it would be noticed.
        RandomAINameManager::GetRandomName();
        RandomAINameManager::ShuffleList(0);
        EXPECT_EQ(world.World().GetRandom().Seed(), 99u);
        EXPECT_EQ(RandomAINameManager::CurrentIndex(), 1);
        once = RandomAINameManager::NameList();
    }
    // No name is drawn here before the shuffle, yet the order matches: drawing a name does not use
    // up random numbers.
    testsupport::TestWorld again({.seed = 99});
    RandomAINameManager::ShuffleList(0);
    EXPECT_EQ(RandomAINameManager::NameList(), once);  // the same run's draws, the same order
}

TEST(RandomAINameDrawTest, EachWorldStartsFromTheAuthoredOrder) {
    Names authored;
    {
        testsupport::TestWorld world;
        authored = RandomAINameManager::NameList();
        RandomAINameManager::ShuffleList(3);
        RandomAINameManager::GetRandomName();
    }
    testsupport::TestWorld next;
    EXPECT_EQ(RandomAINameManager::NameList(), authored);
    EXPECT_EQ(RandomAINameManager::CurrentIndex(), 0);
}

}  // namespace
