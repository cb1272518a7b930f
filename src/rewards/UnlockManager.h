#pragma once

#include <string>
#include <vector>

#include "core/Events/Event.h"

namespace ZDGameplay {

// The player's collectable items, known by client id only: which are unlocked (in the order they
// were unlocked, the default item first), which were offered and turned down (skipped), which
// have been shown at all (seen), and which one is equipped. The cosmetic manager owns one and is
// its only caller; it checks ids against its catalogue before it calls.
//
// Stored under the sub-key given to ConfigureSystem, in the persistent store through Zandrel:
//   "unlocked_items", "skipped_items", "seen_cosmetics"   lists of ids
//   "current_cosmetic"                                    the equipped id
// Every change writes all four and flushes the store (Zandrel::Save) before the operation
// returns, so a change survives the game being killed right after. The lists are not
// de-duplicated beyond what each operation checks: an id skipped twice is listed twice.
//
// Events are raised inside the operation, before its save. Empty ids are ignored by unlock,
// skip and the membership tests; unlocking an unlocked id, equipping a locked one and skipping an
// unlocked one change nothing (the skip still saves). Every operation but ConfigureSystem throws
// std::logic_error before ConfigureSystem has run. Main thread only.
class UnlockManager {
public:
    using StringDelegate = ZDCore::Events::Event<const std::string&>;

    static constexpr const char* KEY_UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* KEY_SKIPPED_ITEMS = "skipped_items";
    static constexpr const char* KEY_SEEN_COSMETICS = "seen_cosmetics";
    static constexpr const char* KEY_CURRENT_COSMETIC = "current_cosmetic";

    // Shared by every unlock store; each carries the client id concerned.
    static inline StringDelegate CosmeticEquipped;  // the item became the equipped one
    static inline StringDelegate CosmeticUnlocked;  // the item was newly unlocked
    static inline StringDelegate CosmeticSkipped;   // the item was newly skipped

    // Loads the four stored values. On the first run (no unlocked list stored at all) the default
    // item becomes the one unlocked, seen and equipped item, and that state is saved at once
    // (with the skipped and seen lists as stored). A stored unlocked list that cannot be read
    // (reported, and its text set aside, by the store) or is empty is no first run: the default is
    // unlocked again in memory and everything else is read as stored. Throws
    // std::invalid_argument for an empty `defaultCosmetic`.
    void ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey);

    // Appends the id to the unlocked and seen lists, equips it when `equip` (raising
    // CosmeticEquipped first), raises CosmeticUnlocked, saves. The skipped list keeps the id.
    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    // Equips an unlocked id, raises CosmeticEquipped, saves.
    void Equip(const std::string& clientID);
    // Removes an unlocked id from the unlocked list and saves; no event.
    void RemoveUnlock(const std::string& clientID);
    // Appends a locked id to the skipped and seen lists and raises CosmeticSkipped; saves always.
    void SkipItemWithClientID(const std::string& clientID);
    void ClearSkippedItems();
    // Removes the first occurrence from the seen list; written by the next save.
    void RemoveFromSeenCosmetics(const std::string& clientID);

    bool HasUnlockedItem(const std::string& clientID) const;
    bool HasSkippedItem(const std::string& clientID) const;
    int NumberOfCosmeticsUnlocked() const;  // the default included
    int NumberOfCosmeticsSkipped() const;
    int GetSeenCosmeticCount() const;
    const std::string& GetCurrentCosmetic() const;
    // The live unlocked list, not a copy.
    std::vector<std::string>& GetUnlockedItems();
    const std::vector<std::string>& GetUnlockedItems() const;
    const std::vector<std::string>& GetSkippedItems() const;
    const std::vector<std::string>& GetSeenCosmetics() const;
    bool IsConfigured() const { return m_configured; }

    // Writes "unlocked_items", "current_cosmetic", "skipped_items", "seen_cosmetics" under the
    // sub-key, then flushes the store.
    void Save();

    static void SendCosmeticEquippedEvent(const std::string& clientID) { CosmeticEquipped.Invoke(clientID); }
    static void SendCosmeticUnlockedEvent(const std::string& clientID) { CosmeticUnlocked.Invoke(clientID); }
    static void SendCosmeticSkippedEvent(const std::string& clientID) { CosmeticSkipped.Invoke(clientID); }

private:
    void RequireConfigured(const char* operation) const;

    std::string m_defaultCosmetic;
    std::string m_subKey;
    std::vector<std::string> m_unlockedItems;
    std::vector<std::string> m_skippedItems;
    std::vector<std::string> m_seenCosmetics;
    std::string m_currentCosmeticItem;
    bool m_configured = false;
};

}  // namespace ZDGameplay
