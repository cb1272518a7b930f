/*
 * Checks which items of a cosmetics catalogue are unlocked, skipped, seen and equipped, and what
 * follows from that for the player's choice. A test world builds a manager on a catalogue; the
 * tests unlock, skip or equip by id, and the manager records this in its unlock store. The lists,
 * the indices and the steps to the next or previous item are then the catalogue filtered by that
 * record, so they follow the catalogue's order and not that of the unlocks. Once every item has
 * been seen, the skipped ones are released to be offered again. Stored ids may outlive their
 * items, and those cases fall back on the default.
 */
#include "rewards/CosmeticManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Zandrel.h"
#include "rewards/RewardsShowcaseCosmetics.h"
#include "rewards/RewardsTestWorld.h"
#include "rewards/StoredDocument.h"

namespace rewardstest {
namespace {

using Ids = std::vector<std::string>;
using ZDGameplay::CosmeticManager;

// Catalogue [D, A, B, C] = cap, beanie, party, tophat; D the default.
constexpr const char* D = "cap";
constexpr const char* A = "beanie";
constexpr const char* B = "party";
constexpr const char* C = "tophat";

// Keeps the order of the list, which is what most comparisons below are about.
Ids IdsOf(const CosmeticManager::CosmeticList& list) {
    Ids ids;
    for (const auto& c : list) ids.push_back(c->clientID);
    return ids;
}

class CosmeticManagerTest : public ::testing::Test {
protected:
    // Looks up the instance at each call, so the catalogue has to be built through
    // m_test.Cosmetics() first.
    CosmeticManager& Manager() { return *CosmeticManager::Instance(); }
    ZDGameplay::UnlockManager& Store() { return Manager().GetUnlockManager(); }

    RewardsTestWorld m_test;
};

TEST_F(CosmeticManagerTest, WithOnlyTheDefaultUnlockedNextAndPreviousAreTheDefault) {
    CosmeticManager& m = m_test.Cosmetics();
    EXPECT_EQ(m.GetNextCosmeticID(), D);
    EXPECT_EQ(m.GetPreviousCosmeticID(), D);
    // The catalogue has four items, but the default is left out of this count, while the count of
    // unlocks includes it.
    EXPECT_EQ(m.NumberOfCosmetics(), 3);
    EXPECT_EQ(m.NumberOfUnlocks(), 1);
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), D);
}

TEST_F(CosmeticManagerTest, ACatalogueOfTheDefaultAloneCountsOneCosmetic) {
    // Leaving out the default would give 0 here; the count does not go below 1.
    EXPECT_EQ(m_test.Cosmetics({"Cap"}).NumberOfCosmetics(), 1);
}

// Unlock the ids in `unlock` (in that order), equip `equipped`, then step.
TEST(CosmeticStepTest, EquipNextAndPreviousStepOverTheLockedGapsInCatalogueOrder) {
    // With beanie and tophat unlocked and beanie equipped, the step forward passes over the locked
    // party to tophat, and the step back reaches cap. From tophat the step forward wraps round to
    // cap.
    struct Case {
        Ids unlock;
        std::string equipped, next, previous;
    } cases[] = {
        {{}, D, D, D},
        {{B}, D, B, B},          // A is a gap
        {{B}, B, D, D},
        {{A, C}, A, C, D},       // B is a gap
        {{A, C}, C, D, A},
        {{C, A}, D, A, C},       // the unlock order does not matter, the catalogue's does
        {{A, B, C}, B, C, A},
    };
    for (const Case& c : cases) {
        RewardsTestWorld test;
        CosmeticManager& m = test.Cosmetics();
        // The second argument says whether the item is equipped as well; false leaves that to the
        // call below.
        for (const std::string& id : c.unlock) m.UnlockItemWithClientID(id, false);
        m.EquipCosmetic(c.equipped);
        EXPECT_EQ(m.GetNextCosmeticID(), c.next) << c.equipped;
        EXPECT_EQ(m.GetPreviousCosmeticID(), c.previous) << c.equipped;
        // Nothing has been skipped in these cases, so both ways of stepping have to agree.
        EXPECT_EQ(m.GetNextSkippableCosmetic(), m.GetNextCosmetic()) << c.equipped;
        m.CycleForwardsThroughCosmetics();
        EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), c.next) << c.equipped;
        // The cycle forward has changed what is equipped, so the step back needs its starting
        // point again.
        m.EquipCosmetic(c.equipped);
        m.CycleBackwardThroughCosmetics();
        EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), c.previous) << c.equipped;
    }
}

TEST_F(CosmeticManagerTest, ViewsFollowTheCatalogueOrder) {
    CosmeticManager& m = m_test.Cosmetics();
    // Unlocks tophat and equips it; the indices below are its positions.
    m.UnlockItemWithClientID(C, true);
    m.SkipItemWithClientID(A);
    EXPECT_EQ(IdsOf(m.GetAllCosmeticsInGame(false)), (Ids{D, A, B, C}));
    // The argument limits a view to unlocked items; the skippable view lets skipped ones in too.
    // Tophat is therefore at 1 in [cap, tophat], at 3 in the whole catalogue and at 2 in [cap,
    // beanie, tophat].
    EXPECT_EQ(IdsOf(m.GetAllCosmeticsInGame(true)), (Ids{D, C}));
    EXPECT_EQ(IdsOf(m.GetAllSkippableCosmeticsInGame(true)), (Ids{D, A, C}));
    EXPECT_EQ(m.GetIndexBasedOnCurrentEquipped(true), 1);
    EXPECT_EQ(m.GetIndexBasedOnCurrentEquipped(false), 3);
    EXPECT_EQ(m.GetIndexBasedOnSkippableEquipped(true), 2);
    EXPECT_EQ(m.ClientIDFromUnlockedIndex(1, true), C);
    EXPECT_EQ(m.ClientIDFromUnlockedSkipIndex(1, true), A);
    // Two items are unlocked, so 1 is the last position; one past it throws and does not wrap.
    EXPECT_THROW(m.ClientIDFromUnlockedIndex(2, true), std::out_of_range);
    // Unlocked-or-skipped, wrapping once the position passes the two unlocked items.
    EXPECT_EQ(m.GetNextSkippableCosmeticID(), D);
    // The default sits at position 0, from where the step by id reaches the skipped beanie.
    m.EquipCosmetic(D);
    EXPECT_EQ(m.GetNextSkippableCosmeticID(), A);
    // The getter that returns the item steps over unlocked items and gives tophat, while the one
    // that returns the id has just given beanie: the two are not interchangeable.
    EXPECT_EQ(m.GetNextSkippableCosmetic()->clientID, m.GetNextCosmetic()->clientID);
    EXPECT_EQ(m.GetNextCosmetic()->clientID, C);
}

TEST_F(CosmeticManagerTest, OnceEverythingIsSeenTheSkippedItemsAreOfferedAgain) {
    CosmeticManager& m = m_test.Cosmetics();
    // The default counts as seen from the start, so these two skips bring the seen list to three
    // of four.
    m.SkipItemWithClientID(A);
    m.SkipItemWithClientID(B);
    EXPECT_EQ(Store().GetSeenCosmetics(), (Ids{D, A, B}));
    m.UnlockItemWithClientID(C, false);  // the seen list reaches the catalogue's size
    // At the fourth item the skipped beanie and party leave both the seen and the skipped list,
    // while the unlocked cap and tophat stay seen.
    EXPECT_EQ(Store().GetSeenCosmetics(), (Ids{D, C}));
    EXPECT_TRUE(Store().GetSkippedItems().empty());
    EXPECT_FALSE(m.HasSkippedCosmetic(A));
    // Read from the flushed contents, with no flush called by this test: the release has to be
    // kept even if the game ends right after it. The key is the list's name followed by the
    // sub-key "test".
    EXPECT_EQ(FlushedList(*m_test.SharedContents(), "seen_cosmeticstest"), (Ids{D, C}));
    EXPECT_EQ(FlushedList(*m_test.SharedContents(), "skipped_itemstest"), Ids{});
}

// Repeats in the seen list neither start recycling early nor keep it from ever starting.
TEST(CosmeticRecycleTest, RecyclingWaitsForEveryItemAndIgnoresRepeats) {
    // Recycling depends on how many different items were seen. After beanie twice and party once
    // the list [cap, beanie, beanie, party] has four entries but three items, so it waits for
    // tophat. In the second case beanie was unlocked after its skip and stays seen; just party is
    // released.
    struct Case {
        const char* what;
        Ids skip, unlock;
        Ids seenAfter;
        bool recycled;
    } cases[] = {
        {"skipped twice, then the rest seen", {A, A, B}, {C}, {D, C}, true},
        {"skipped, unlocked later, then the rest seen", {A, B}, {A, C}, {D, A, C}, true},
        {"repeats reach the catalogue's size before C is seen", {A, A, B}, {}, {D, A, A, B}, false},
    };
    for (const Case& c : cases) {
        RewardsTestWorld test;
        CosmeticManager& m = test.Cosmetics();
        for (const std::string& id : c.skip) m.SkipItemWithClientID(id);
        for (const std::string& id : c.unlock) m.UnlockItemWithClientID(id, false);
        EXPECT_EQ(m.GetUnlockManager().GetSeenCosmetics(), c.seenAfter) << c.what;
        EXPECT_EQ(m.GetUnlockManager().GetSkippedItems().empty(), c.recycled) << c.what;
    }
}

TEST_F(CosmeticManagerTest, IdsOutsideTheCatalogueAreLoggedAndChangeNothing) {
    CosmeticManager& m = m_test.Cosmetics();
    // Taken after the manager was built, so what it writes at its start does not count as a
    // change.
    const auto before = FlushedTable(*m_test.SharedContents());
    // Asks for the item to be equipped too, so a refusal has to leave the equipped id alone as
    // well as the unlocked list.
    m.UnlockItemWithClientID("sword", true);
    m.SkipItemWithClientID("");
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "sword  is not a valid unlock id"));
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "  is not a valid client id to skip"));
    EXPECT_EQ(FlushedTable(*m_test.SharedContents()), before);
    EXPECT_EQ(m.NumberOfUnlocks(), 1);
    EXPECT_FALSE(m.IsClientIDValid(""));
    EXPECT_FALSE(m.IsClientIDValid("Cap"));  // ids compare exactly
    EXPECT_TRUE(m.IsClientIDValid(B));
}

TEST_F(CosmeticManagerTest, AnEquippedIdThatLeftTheCatalogueShowsAsTheDefault) {
    // Written before the manager exists, so it finds them as a saved state from an earlier run.
    // The sub-key "test" has to match that of the manager.
    ZDCore::Zandrel::SetList<std::string>("unlocked_items", {D, "retired"}, "test");
    ZDCore::Zandrel::SetString("current_cosmetic", "retired", "test");
    CosmeticManager& m = m_test.Cosmetics();
    // The stored id is reported as it is, not replaced; the default comes in where an id is turned
    // into an item.
    EXPECT_EQ(m.GetClientIDOfCurrentCosmetic(), "retired");
    EXPECT_EQ(m.GetEquippedCosmetic()->clientID, D);
    EXPECT_EQ(m.GetEquipped().Path(), "Prefabs/Cosmetics/Cap");
    EXPECT_EQ(m.GetCosmeticFromClientID("nothing")->clientID, D);
    // Two unlocked ids, one of them outside the catalogue: stepping stays within the catalogue.
    EXPECT_EQ(m.GetNextCosmeticID(), D);
    // Stepping cannot start from an id without a place in the catalogue, and cap is the one
    // unlocked item left in it.
    EXPECT_EQ(m.GetPreviousCosmeticID(), D);
}

TEST_F(CosmeticManagerTest, TheGameHasNoUnlockOrder) {
    CosmeticManager& m = m_test.Cosmetics();
    EXPECT_EQ(m.GetNextUnlock(false), nullptr);
    EXPECT_EQ(m.GetNextUnlock(true), nullptr);
    // With no order there is nothing left to unlock in it, so this is true although three items
    // are still locked.
    EXPECT_TRUE(m.HasUnlockedAllItemsInCosmeticOrder());
}

TEST_F(CosmeticManagerTest, AnUnlockOrderOffersTheItemsNeitherUnlockedNorSkippedInItsOrder) {
    // The cast holds because the second argument asks for exactly this component type; change the
    // two together.
    auto& m = static_cast<ZDGameplay::RewardsShowcaseCosmetics&>(
        m_test.Cosmetics({"Cap", "Beanie", "PartyHat", "TopHat"}, "RewardsShowcaseCosmetics",
                         R"(, "m_unlockOrder": ["tophat", "beanie", "party", "crown"])"));
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "m_unlockOrder names \"crown\""));
    // "crown" is in no catalogue entry, so it is reported and dropped, and the rest keep the order
    // given.
    EXPECT_EQ(m.UnlockOrder(), (Ids{C, A, B}));
    EXPECT_EQ(m.GetNextUnlock(false)->clientID, C);
    // A skip is enough to move the offer on: tophat stays locked, but beanie comes next.
    m.SkipItemWithClientID(C);
    EXPECT_EQ(m.GetNextUnlock(false)->clientID, A);
    m.UnlockItemWithClientID(A, true);
    EXPECT_EQ(m.GetNextUnlock(false)->clientID, B);
    EXPECT_FALSE(m.HasUnlockedAllItemsInCosmeticOrder());
    // With cap, tophat, beanie and party all seen, the skip of tophat is lifted, and as it is
    // still locked it heads the order again.
    m.UnlockItemWithClientID(B, false);  // everything seen: the skipped C is offered again
    EXPECT_EQ(m.GetNextUnlock(false)->clientID, C);
    m.UnlockItemWithClientID(C, false);
    // No offer is left when the whole order is unlocked, which is when the check below turns true.
    EXPECT_EQ(m.GetNextUnlock(false), nullptr);
    EXPECT_TRUE(m.HasUnlockedAllItemsInCosmeticOrder());
}

TEST_F(CosmeticManagerTest, ACatalogueWithARepeatedIdIsReported) {
    m_test.Cosmetics({"Cap", "Beanie", "Beanie"});
    // The position in the message counts from 0, so [2] is the second Beanie, the entry that
    // repeats and not the one it repeats.
    EXPECT_TRUE(m_test.Log().Has(engine::LogLevel::Error, "m_cosmetics[2] repeats the clientID \"beanie\""));
}

TEST(CosmeticCatalogueTest, ADefaultOutsideTheCatalogueIsReported) {
    RewardsTestWorld other;
    // The default names an existing asset that is missing from m_cosmetics; an id that cannot be
    // found at all would be a different case.
    auto text = R"({"name": "Cosmetics", "components": [{"type": "CosmeticManager", "m_subKey": "x",
        "m_cosmetics": ["Data/Cosmetics/Beanie"], "m_defaultCosmetic": "Data/Cosmetics/Cap"}]})";
    other.World().Instantiate(*other.World().Templates().CompileText(text, "cosmetics", false));
    // The manager gets a frame to start and look over its catalogue before the log is read.
    other.Run(1);
    EXPECT_TRUE(other.Log().Has(engine::LogLevel::Error, "m_defaultCosmetic \"cap\" is not in m_cosmetics"));
}

TEST_F(CosmeticManagerTest, TheReportShowsTheUnlockStore) {
    CosmeticManager& m = m_test.Cosmetics();
    m.UnlockItemWithClientID(B, true);
    // Skipped after party was unlocked: the seen list keeps the order of events, so beanie comes
    // last there although the catalogue has it before party.
    m.SkipItemWithClientID(A);
    auto section = m_test.World().Report().Collect()["unlocks"];
    // Compares the whole text, so the order of the keys is part of what is expected.
    EXPECT_EQ(section.dump(),
              R"({"unlocked":["cap","party"],"skipped":["beanie"],"seen":["cap","party","beanie"],"current":"party"})");
}

}  // namespace
}  // namespace rewardstest
