/*
 * Checks how a list accessor turns an index into an item, keeps that index and serves its list. A
 * small derived class supplies the list and the storage keys; a test configures it and then asks
 * for items, either by a given index or through the stored one. The index is stored as it was set
 * and fitted to the list when an item is read. Which of two places stores it depends on a static
 * switch that all tests share, so a test that changes it must set it before asking for the
 * instance and put it back afterwards.
 */
#include "rewards/Accessor.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Zandrel.h"
#include "rewards/RewardsTestWorld.h"

namespace rewardstest {
namespace {

// An accessor as a game would derive one: ten items "0".."9", its index under "hat_index" plus
// the sub-key "_x" in the engine's settings, or under a registered key of the store.
class Hats : public ZDGameplay::Accessor<std::string, Hats> {
public:
    // Static because the overrides below read it on an instance that the tests do not construct
    // themselves.
    static inline bool s_useBuckets = false;

    // Replaces the list as well as the rules, so a test can go from case to case on one instance;
    // `count` 0 gives an empty list.
    void Configure(bool loop, bool clamp, int loopLastX, int count = 10) {
        SetLoop(loop);
        SetClamp(clamp);
        SetLoopLastX(loopLastX);
        std::vector<std::string> items;
        for (int i = 0; i < count; ++i) items.push_back(std::to_string(i));
        SetList(items);
    }
    std::vector<std::string>& List() { return GetList(); }
    void Append(const std::string& item) { Add(item); }
    void Drop(const std::vector<std::string>& items) { Remove(items); }

protected:
    void Init() override {
        // The base goes first, so that the rules and the list set here are the ones that stay.
        Accessor::Init();
        Configure(true, false, -1);
    }
    // In the engine's settings the key and sub-key are joined to "hat_index_x"; the store gets
    // them as two separate parts.
    std::string SetIndexSaveKey() override { return s_useBuckets ? "cosmetic_unlock_index" : "hat_index"; }
    std::string SetIndexSaveSubKey() override { return "_x"; }
    bool UseBuckets() override { return s_useBuckets; }
};

class AccessorTest : public ::testing::Test {
protected:
    Hats& Accessor() { return *Hats::Instance(); }
    RewardsTestWorld m_test;
};

TEST_F(AccessorTest, IndicesWrapOrClampAsConfigured) {
    // With loopLastX at 3, indices inside the list are taken as they are; beyond it the last three
    // items repeat. Index 14 is 4 past the end, 4 % 3 = 1, so it gives item 7 + 1 = "8". With -1
    // the whole list repeats: 12 % 10 gives "2". With neither loop nor clamp an index outside the
    // list throws, and so does an empty list.
    struct Case {
        bool loop, clamp;
        int loopLastX, count, index;
        std::string item;  // "" when Get throws
    } cases[] = {
        {true, false, -1, 10, 12, "2"},  {true, false, -1, 10, 9, "9"},  {true, false, -1, 10, 30, "0"},
        {true, false, -1, 10, -3, "0"},  // the remainder keeps the sign, then the clamp
        {true, false, 3, 10, 9, "9"},    {true, false, 3, 10, 10, "7"},  {true, false, 3, 10, 11, "8"},
        {true, false, 3, 10, 12, "9"},   {true, false, 3, 10, 13, "7"},  {true, false, 3, 10, 14, "8"},
        {true, false, 3, 10, 1000, "7"}, {true, false, 1, 10, 50, "9"},
        {false, true, -1, 3, 7, "2"},    {false, true, -1, 3, 1, "1"},
        {false, false, -1, 3, 7, ""},    {false, false, -1, 3, -1, ""},  {true, false, -1, 0, 0, ""},
    };
    for (const Case& c : cases) {
        Accessor().Configure(c.loop, c.clamp, c.loopLastX, c.count);
        const std::string label = std::to_string(c.index) + (c.loop ? " looping" : "") + (c.clamp ? " clamped" : "") +
                                  " lastX " + std::to_string(c.loopLastX);
        if (c.item.empty()) EXPECT_THROW(Accessor().Get(c.index), std::out_of_range) << label;
        else EXPECT_EQ(Accessor().Get(c.index), c.item) << label;
    }
}

TEST_F(AccessorTest, ALoopOverTheLastNoItemsIsRefused) {
    // -1 is the one value below 1 with a meaning, the whole list. Index 12 lies past the ten
    // items, so the loop is needed and its length matters.
    for (int lastX : {0, -2}) {
        Accessor().Configure(true, false, lastX);
        EXPECT_THROW(Accessor().Get(12), std::logic_error) << lastX;
    }
}

TEST(AccessorIndexTest, TheIndexPersistsInTheEngineSettingsOrInTheStore) {
    for (bool buckets : {false, true}) {
        RewardsTestWorld test;
        Hats::s_useBuckets = buckets;
        Hats& hats = *Hats::Instance();
        EXPECT_EQ(hats.GetIndex(-1), -1) << buckets;
        hats.SetIndex(4);
        // 4 + 9 = 13 is stored as it is, beyond the ten items; GetCurrent then loops it to 13 % 10
        // = 3.
        hats.IncrementIndex(9);
        EXPECT_EQ(hats.GetIndex(-1), 13) << buckets;
        EXPECT_EQ(hats.GetCurrent(), "3") << buckets;
        if (buckets) {
            EXPECT_EQ(ZDCore::Zandrel::GetInt("cosmetic_unlock_index", -1, "_x"), 13);
            EXPECT_FALSE(test.World().Settings().HasKey("hat_index_x"));
        } else {
            EXPECT_EQ(test.World().Settings().GetInt("hat_index_x", -1), 13);
        }
    }
    // The switch outlives this test, and later ones expect the engine's settings.
    Hats::s_useBuckets = false;
}

TEST_F(AccessorTest, TheListIsServedAndEdited) {
    std::set<std::string> drawn;
    // 300 even draws miss one of the ten items about twice in 10^13 runs, so the test does not
    // fail by chance.
    for (int i = 0; i < 300; ++i) drawn.insert(Accessor().GetRandom());
    EXPECT_EQ(drawn.size(), 10u);
    Accessor().Append("10");
    // A name that is not in the list is passed over; the others keep their order.
    Accessor().Drop({"0", "5", "nothing"});
    EXPECT_EQ(Accessor().List(), (std::vector<std::string>{"1", "2", "3", "4", "6", "7", "8", "9", "10"}));
    Accessor().Configure(true, false, -1, 0);
    // An empty list gives an empty item here, whereas Get throws for it.
    EXPECT_EQ(Accessor().GetRandom(), "");
}

}  // namespace
}  // namespace rewardstest
