/*
 * Tests the store of unlocked, skipped and seen ids and of the equipped one, comparing the lists
 * in memory with what has reached the settings store. ConfigureSystem has to come first: it takes
 * the default id and a sub-key, loads what is stored or sets up a first run. The changes that
 * follow raise static events and are mostly flushed at once. The tests read the flushed document
 * through FlushedList and FlushedString, and play a later run by building a second world on the
 * same contents.
 */
#include "rewards/UnlockManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Zandrel.h"
#include "rewards/RewardsTestWorld.h"
#include "rewards/StoredDocument.h"

namespace rewardstest {
namespace {

using Ids = std::vector<std::string>;
using ZDGameplay::UnlockManager;

// Every event of the three, in order, as "Equipped A".
class EventLog {
public:
    // The events are static and shared by all managers. The handlers hold this object's address,
    // so a log has to stay where it was built, and the destructor takes them off again under the
    // same address.
    EventLog() {
        UnlockManager::CosmeticEquipped.Subscribe(this, [this](const std::string& id) { events.push_back("Equipped " + id); });
        UnlockManager::CosmeticUnlocked.Subscribe(this, [this](const std::string& id) { events.push_back("Unlocked " + id); });
        UnlockManager::CosmeticSkipped.Subscribe(this, [this](const std::string& id) { events.push_back("Skipped " + id); });
    }
    ~EventLog() {
        UnlockManager::CosmeticEquipped.UnsubscribeAll(this);
        UnlockManager::CosmeticUnlocked.UnsubscribeAll(this);
        UnlockManager::CosmeticSkipped.UnsubscribeAll(this);
    }
    // One list for all three events, so that their order among each other can be checked too.
    Ids events;
};

// The store's flushed documents after each operation: the count of distinct states written.
class UnlockManagerTest : public ::testing::Test {
protected:
    // Called by the tests themselves, not in SetUp, so that a test can put something into the
    // store first or try calls on a manager that is not configured.
    UnlockManager& Configure() {
        m_unlocks.ConfigureSystem("D", "S");
        return m_unlocks;
    }
    Ids Flushed(const std::string& key) { return FlushedList(*m_test.SharedContents(), key + "S").value_or(Ids{"absent"}); }
    std::string FlushedCurrent() { return FlushedString(*m_test.SharedContents(), "current_cosmeticS").value_or("absent"); }

    RewardsTestWorld m_test;
    UnlockManager m_unlocks;
};

TEST_F(UnlockManagerTest, TheFirstRunOwnsSeesAndEquipsTheDefaultAndFlushesAtOnce) {
    Configure();
    EXPECT_EQ(Flushed("unlocked_items"), Ids{"D"});
    EXPECT_EQ(Flushed("seen_cosmetics"), Ids{"D"});
    // The skipped list is stored too, as an empty list; a missing one would read "absent".
    EXPECT_EQ(Flushed("skipped_items"), Ids{});
    EXPECT_EQ(FlushedCurrent(), "D");
    EXPECT_EQ(m_unlocks.NumberOfCosmeticsUnlocked(), 1);
    EXPECT_EQ(m_unlocks.GetCurrentCosmetic(), "D");
}

TEST_F(UnlockManagerTest, ALaterRunWithoutAStoredEquippedItemEquipsTheDefault) {
    // An unlocked list in the store makes this a later run, so the first-run set-up is passed over
    // and only the missing equipped item falls back to the default.
    ZDCore::Zandrel::SetList<std::string>("unlocked_items", {"D", "A"}, "S");
    Configure();
    EXPECT_EQ(m_unlocks.GetCurrentCosmetic(), "D");
    EXPECT_EQ(m_unlocks.GetUnlockedItems(), (Ids{"D", "A"}));
    EXPECT_TRUE(m_unlocks.HasUnlockedItem("A"));
    EXPECT_EQ(m_unlocks.GetSeenCosmeticCount(), 0);  // nothing stored, nothing seen
}

// Each case runs its steps on a fresh store configured with default D, then reads the lists back
// from what was flushed (so each change is on disk when its operation returns).
TEST(UnlockManagerCasesTest, UnlockSkipAndEquipChangeTheListsAsTheyShould) {
    // Some results are easy to break. Equipping is announced before unlocking. A second unlock
    // changes nothing, but a second skip adds the id again to both the skipped and the seen list.
    // Unlocking does not take an id off the skipped list, and adds it once more to the seen one:
    // skipping and then unlocking A leaves D, A, A there. Removing an unlock or clearing the skips
    // leaves the seen list alone. The default cannot be skipped, and a locked item cannot be
    // equipped.
    struct Case {
        const char* name;
        std::function<void(UnlockManager&)> steps;
        Ids unlocked, skipped, seen;
        std::string current;
        Ids events;
    } cases[] = {
        {"unlock and equip", [](UnlockManager& u) { u.UnlockItemWithClientID("A", true); },
         {"D", "A"}, {}, {"D", "A"}, "A", {"Equipped A", "Unlocked A"}},
        {"unlock twice", [](UnlockManager& u) { u.UnlockItemWithClientID("A", false); u.UnlockItemWithClientID("A", false); },
         {"D", "A"}, {}, {"D", "A"}, "D", {"Unlocked A"}},
        {"skip a locked item twice", [](UnlockManager& u) { u.SkipItemWithClientID("A"); u.SkipItemWithClientID("A"); },
         {"D"}, {"A", "A"}, {"D", "A", "A"}, "D", {"Skipped A", "Skipped A"}},
        {"skip the default", [](UnlockManager& u) { u.SkipItemWithClientID("D"); }, {"D"}, {}, {"D"}, "D", {}},
        {"equip a locked item", [](UnlockManager& u) { u.Equip("B"); }, {"D"}, {}, {"D"}, "D", {}},
        {"skipped, then unlocked", [](UnlockManager& u) { u.SkipItemWithClientID("A"); u.UnlockItemWithClientID("A", false); },
         {"D", "A"}, {"A"}, {"D", "A", "A"}, "D", {"Skipped A", "Unlocked A"}},
        {"empty ids", [](UnlockManager& u) { u.UnlockItemWithClientID("", true); u.SkipItemWithClientID(""); u.Equip(""); },
         {"D"}, {}, {"D"}, "D", {}},
        {"equip between unlocked items", [](UnlockManager& u) {
             // B is unlocked without being equipped, so A stays on until the explicit Equip, which
             // works because D is owned from the first run.
             u.UnlockItemWithClientID("A", true); u.UnlockItemWithClientID("B", false); u.Equip("D"); },
         {"D", "A", "B"}, {}, {"D", "A", "B"}, "D", {"Equipped A", "Unlocked A", "Unlocked B", "Equipped D"}},
        {"remove an unlock", [](UnlockManager& u) { u.UnlockItemWithClientID("A", false); u.RemoveUnlock("A"); u.RemoveUnlock("Z"); },
         {"D"}, {}, {"D", "A"}, "D", {"Unlocked A"}},
        {"clear the skipped items", [](UnlockManager& u) { u.SkipItemWithClientID("A"); u.ClearSkippedItems(); },
         {"D"}, {}, {"D", "A"}, "D", {"Skipped A"}},
    };
    for (const Case& c : cases) {
        RewardsTestWorld test;
        UnlockManager unlocks;
        // Subscribed before ConfigureSystem on purpose: the cases that expect no events also show
        // that setting up the default on a first run raises none.
        EventLog log;
        unlocks.ConfigureSystem("D", "S");
        c.steps(unlocks);
        const auto& disk = *test.SharedContents();
        EXPECT_EQ(FlushedList(disk, "unlocked_itemsS"), c.unlocked) << c.name;
        EXPECT_EQ(FlushedList(disk, "skipped_itemsS"), c.skipped) << c.name;
        EXPECT_EQ(FlushedList(disk, "seen_cosmeticsS"), c.seen) << c.name;
        EXPECT_EQ(FlushedString(disk, "current_cosmeticS"), c.current) << c.name;
        EXPECT_EQ(log.events, c.events) << c.name;
        // Memory and disk have to agree after the steps, since nothing here calls Save.
        EXPECT_EQ(unlocks.GetUnlockedItems(), c.unlocked) << c.name;
        EXPECT_EQ(unlocks.NumberOfCosmeticsSkipped(), static_cast<int>(c.skipped.size())) << c.name;
    }
}

TEST_F(UnlockManagerTest, AnEquipSavesRightAfterItsEvent) {
    Configure();
    std::vector<std::string> seenOnDisk;
    // The handler reads the flushed value while the event is being raised and still finds the old
    // D, so a listener must take the new id from its argument and not from the flushed store.
    UnlockManager::CosmeticEquipped.Subscribe(this, [&](const std::string&) { seenOnDisk.push_back(FlushedCurrent()); });
    m_unlocks.UnlockItemWithClientID("A", true);
    UnlockManager::CosmeticEquipped.UnsubscribeAll(this);
    EXPECT_EQ(seenOnDisk, Ids{"D"});  // raised before its save
    EXPECT_EQ(FlushedCurrent(), "A");
}

TEST_F(UnlockManagerTest, RemovingFromTheSeenListWaitsForTheNextSave) {
    Configure();
    m_unlocks.SkipItemWithClientID("A");
    m_unlocks.RemoveFromSeenCosmetics("A");
    EXPECT_EQ(m_unlocks.GetSeenCosmetics(), Ids{"D"});
    // Unlike the other changes this one stays in memory: the flushed list still has A until
    // something saves.
    EXPECT_EQ(Flushed("seen_cosmetics"), (Ids{"D", "A"}));
    m_unlocks.Save();
    EXPECT_EQ(Flushed("seen_cosmetics"), Ids{"D"});
}

TEST(UnlockManagerRestartTest, TheNextRunReadsWhatThisOneChanged) {
    // Held by pointer so that the first run can end in the middle of the test; the shared contents
    // outlive it and serve as the disk of the next.
    auto first = std::make_unique<RewardsTestWorld>();
    auto disk = first->SharedContents();
    UnlockManager unlocks;
    unlocks.ConfigureSystem("D", "S");
    unlocks.UnlockItemWithClientID("A", true);
    unlocks.SkipItemWithClientID("B");
    first.reset();  // the game is closed without a pause or a quit: only what each change flushed

    RewardsTestWorld next(disk);
    // A new manager, because the old one still has its lists in memory and would prove nothing
    // about loading.
    UnlockManager again;
    again.ConfigureSystem("D", "S");
    EXPECT_EQ(again.GetUnlockedItems(), (Ids{"D", "A"}));
    EXPECT_EQ(again.GetSkippedItems(), Ids{"B"});
    // Both changes count as seeing an item: A came from the unlock and B from the skip.
    EXPECT_EQ(again.GetSeenCosmetics(), (Ids{"D", "A", "B"}));
    EXPECT_EQ(again.GetCurrentCosmetic(), "A");
}

TEST_F(UnlockManagerTest, SubKeysKeepStoresApart) {
    Configure();
    m_unlocks.UnlockItemWithClientID("A", true);
    UnlockManager other;
    // The new sub-key has no unlocked list yet, so this is a first run with a default of its own,
    // although the first store already has content.
    other.ConfigureSystem("E", "T");
    EXPECT_EQ(other.GetUnlockedItems(), Ids{"E"});
    EXPECT_EQ(Flushed("unlocked_items"), (Ids{"D", "A"}));
}

// What a run finds stored decides whether it is a first run: only a store without any unlocked
// list is one. A damaged or empty list unlocks the default again and changes nothing else stored,
// and a damaged text is set aside before any save can replace it.
struct StoredStateCase {
    const char* name;
    const char* unlocked;  // the stored texts (nullptr: nothing stored), under sub-key "S"
    const char* skipped;
    const char* seen;
    const char* current;
    // What the manager must hold right after ConfigureSystem, before any further change.
    Ids expectUnlocked, expectSkipped, expectSeen;
    std::string expectCurrent;
    const char* reported;  // part of an error line, or nullptr for none
};

// Writes the stored form by hand, so D and A become {"savedList":["D","A"]}. Ids go in unescaped
// and must not contain quotes or backslashes.
std::string ListText(const Ids& ids) {
    std::string text = R"({"savedList":[)";
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::string("\"") + ids[i] + "\"";
    return text + "]}";
}

TEST(UnlockManagerStoredStateTest, OnlyANothingStoredIsAFirstRunAndNothingDamagedIsWrittenOver) {
    // The cases keep pointers into these strings, so they have to live as long as the table does.
    const std::string dA = ListText({"D", "A"}), b = ListText({"B"}), dAB = ListText({"D", "A", "B"});
    const StoredStateCase cases[] = {
        {"nothing stored: a first run", nullptr, nullptr, nullptr, nullptr, {"D"}, {}, {"D"}, "D", nullptr},
        {"a first run keeps a stored skipped list", nullptr, b.c_str(), b.c_str(), nullptr, {"D"}, {"B"}, {"B", "D"}, "D", nullptr},
        {"all stored", dA.c_str(), b.c_str(), dAB.c_str(), "A", {"D", "A"}, {"B"}, {"D", "A", "B"}, "A", nullptr},
        {"a damaged unlocked list", "{\"savedList\":[\"D\",", b.c_str(), dAB.c_str(), "A", {"D"}, {"B"}, {"D", "A", "B"}, "A",
         "\"unlocked_itemsS\" holds text that does not read"},
        {"an unlocked list of another kind", "[\"D\",\"A\"]", b.c_str(), dAB.c_str(), "A", {"D"}, {"B"}, {"D", "A", "B"}, "A",
         "\"unlocked_itemsS\" holds text that does not read"},
        {"an empty unlocked list", R"({"savedList":[]})", b.c_str(), dAB.c_str(), "A", {"D"}, {"B"}, {"D", "A", "B"}, "A",
         "\"unlocked_itemsS\" holds no id"},
        {"a damaged skipped list", dA.c_str(), "not a list", dAB.c_str(), "A", {"D", "A"}, {}, {"D", "A", "B"}, "A",
         "\"skipped_itemsS\" holds text that does not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto disk = std::make_shared<RewardsTestWorld::Contents>();
        {
            // An earlier run plants the texts with SetString, since SetList could not produce a
            // damaged one. The scope ends that run before the one under test starts on the same
            // contents.
            RewardsTestWorld before(disk);
            const std::pair<const char*, const char*> stored[] = {
                {"unlocked_items", c.unlocked}, {"skipped_items", c.skipped}, {"seen_cosmetics", c.seen}, {"current_cosmetic", c.current}};
            for (const auto& [key, text] : stored)
                if (text) ZDCore::Zandrel::SetString(key, text, "S");
            ZDCore::Zandrel::Save();
        }
        // With nothing stored the bucket may not exist, and an empty value takes its place; it is
        // compared only in cases that are not first runs.
        const auto storedBefore = disk->count("BUCKET_GAMEPLAYSUBMODULE") ? disk->at("BUCKET_GAMEPLAYSUBMODULE")
                                                                          : engine::SettingValue(std::string());
        RewardsTestWorld run(disk);
        UnlockManager unlocks;
        unlocks.ConfigureSystem("D", "S");

        EXPECT_EQ(unlocks.GetUnlockedItems(), c.expectUnlocked);
        EXPECT_EQ(unlocks.GetSkippedItems(), c.expectSkipped);
        EXPECT_EQ(unlocks.GetSeenCosmetics(), c.expectSeen);
        EXPECT_EQ(unlocks.GetCurrentCosmetic(), c.expectCurrent);
        // The unlocked list alone decides. Stored skipped and seen lists do not make it a later
        // run, and they are kept: a seen list with B becomes B, D.
        bool firstRun = !c.unlocked;
        if (firstRun) {
            EXPECT_EQ(FlushedList(*disk, "unlocked_itemsS"), Ids{"D"}) << "a first run is saved at once";
            EXPECT_EQ(FlushedList(*disk, "skipped_itemsS"), c.expectSkipped);
        } else {
            // After a damaged or empty list the default is unlocked in memory only, and the whole
            // stored document has to stay exactly as it was until play changes something.
            EXPECT_EQ(disk->at("BUCKET_GAMEPLAYSUBMODULE"), storedBefore) << "configuring wrote over what was stored";
        }
        if (c.reported) {
            EXPECT_TRUE(run.Log().Has(engine::LogLevel::Error, c.reported)) << c.reported;
        } else {
            EXPECT_TRUE(run.Log().Problems().empty()) << run.Log().Problems().front();
        }
        // An empty list is reported but reads well, so there is no text to rescue; only text that
        // cannot be read gets a copy put aside.
        bool damaged = c.reported && std::string(c.reported).find("does not read") != std::string::npos;
        EXPECT_EQ(run.Core().Backend().Asides().size(), damaged ? 1u : 0u) << "a damaged text is set aside";

        // Play saves as usual from here.
        unlocks.UnlockItemWithClientID("C", false);
        // The first change writes the lists as loaded. After a damaged unlocked list that is D and
        // C, replacing the damaged text, which is why it had to be set aside earlier.
        Ids unlocked = c.expectUnlocked;
        unlocked.push_back("C");
        EXPECT_EQ(FlushedList(*disk, "unlocked_itemsS"), unlocked);
        EXPECT_EQ(FlushedList(*disk, "skipped_itemsS"), c.expectSkipped);
    }
}

TEST(UnlockManagerStoredStateTest, AnEmptyDefaultIdIsRefusedAndStoresNothing) {
    RewardsTestWorld run;
    UnlockManager unlocks;
    // The refusal comes before anything is written, so a wrong set-up cannot leave an unlocked
    // list behind that would make the next start look like a later run.
    EXPECT_THROW(unlocks.ConfigureSystem("", "S"), std::invalid_argument);
    EXPECT_FALSE(unlocks.IsConfigured());
    EXPECT_FALSE(ZDCore::Zandrel::HasKey("unlocked_items", "S"));
}

TEST_F(UnlockManagerTest, NothingButConfigureSystemMayComeFirst) {
    // Reads are refused as well as changes: without the sub-key the manager does not know which
    // lists are meant, and an answer such as "not unlocked" would be made up.
    const std::vector<std::function<void()>> calls = {
        [&] { m_unlocks.UnlockItemWithClientID("A", true); }, [&] { m_unlocks.Equip("A"); },
        [&] { m_unlocks.SkipItemWithClientID("A"); },        [&] { m_unlocks.HasUnlockedItem("A"); },
        [&] { m_unlocks.GetCurrentCosmetic(); },             [&] { m_unlocks.Save(); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_THROW(calls[i](), std::logic_error) << "call " << i;
    // The refused Save must not have written either, so the bucket has not reached the settings
    // store at all.
    EXPECT_FALSE(m_test.Flushed("BUCKET_GAMEPLAYSUBMODULE"));
}

}  // namespace
}  // namespace rewardstest
