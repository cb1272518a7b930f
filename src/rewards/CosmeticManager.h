#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TemplateLibrary.h"
#include "platform/scene/TemplateRef.h"
#include "platform/scene/TypeRegistry.h"
#include "rewards/CosmeticData.h"
#include "rewards/UnlockManager.h"

namespace ZDGameplay {

// The catalogue of cosmetic items and the player's way through it: checks client ids against the
// catalogue, turns the unlock store's bare id lists into ordered views (all items, the unlocked
// ones, the unlocked-or-skipped ones), steps the equipped item to the next or previous unlocked
// one, and recycles skipped items once every item has been seen.
//
// Configured fields:
//   m_subKey           sub-key of the unlock store's stored values
//   m_cosmetics        the catalogue in display order (CosmeticData assets); ids unique, not empty
//   m_defaultCosmetic  the item every player owns; must be in the catalogue
// The unlock store (m_cosmeticManager) is configured on the manager's first frame; nothing may
// use the manager before that (the unlock store throws std::logic_error). A catalogue that breaks
// the rules above is reported on the error log with the object and field on that frame.
//
// Unlock order: the game defines none, so GetNextUnlock answers none and
// HasUnlockedAllItemsInCosmeticOrder true. A set-up that offers items along an order derives from
// this class and answers both (see RewardsShowcaseCosmetics). While it exists the manager adds the
// report section "unlocks" (unlocked, skipped, seen, current). Main thread only.
class CosmeticManager : public ZDCore::Utils::MonoSingleton<CosmeticManager> {
public:
    using Cosmetic = std::shared_ptr<CosmeticData>;
    using CosmeticList = std::vector<Cosmetic>;

    static void Describe(engine::ComponentType<CosmeticManager>& type) { DescribeManager(type); }

    bool IsClientIDValid(const std::string& clientID) const;
    // The first catalogue entry with that id; the default item when none has it.
    Cosmetic GetCosmeticFromClientID(const std::string& clientID) const;
    // New lists of the catalogue in order: every item, or the unlocked ones / the unlocked or
    // skipped ones.
    CosmeticList GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const;
    CosmeticList GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const;
    Cosmetic GetEquippedCosmetic() const;
    // The appearance of the equipped item.
    engine::TemplateRef GetEquipped() const;
    std::string GetClientIDOfCurrentCosmetic() const;
    // Position of the equipped item in the list above; -1 when it is not there.
    int GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const;
    int GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const;
    // The id at a position of the list above; throws std::out_of_range outside it.
    std::string ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const;
    std::string ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const;
    // The unlocked item after / before the equipped one in catalogue order, wrapping around ("" when
    // no catalogue item is unlocked).
    std::string GetNextCosmeticID() const;
    std::string GetPreviousCosmeticID() const;
    // The unlocked-or-skipped item after the equipped one; wraps to the first once the position
    // passes the number of unlocked items.
    std::string GetNextSkippableCosmeticID() const;
    Cosmetic GetNextCosmetic() const;
    // The same item as GetNextCosmetic.
    Cosmetic GetNextSkippableCosmetic() const;
    void CycleForwardsThroughCosmetics();
    void CycleBackwardThroughCosmetics();
    // Equips an unlocked item (others are ignored).
    void EquipCosmetic(const std::string& clientID);
    // Unlocks (and equips when asked) or skips a catalogue item; an id that is not in the catalogue
    // is logged as an error ("<id>  is not a valid unlock id" / "...  is not a valid client id to
    // skip") and changes nothing. Either may recycle the skipped items (CheckSeenCosmetics).
    void UnlockItemWithClientID(const std::string& clientID, bool equip);
    void SkipItemWithClientID(const std::string& clientID);
    bool HasUnlockedCosmetic(const std::string& clientID) const;
    bool HasSkippedCosmetic(const std::string& clientID) const;
    // Unlocked ids, the default included.
    int NumberOfUnlocks() const;
    // The catalogue size minus one (the default), at least 1.
    int NumberOfCosmetics() const;

    // The next item to offer; none in this game.
    virtual Cosmetic GetNextUnlock(bool ignoreAnyItemWithProgress);
    // Whether every item of the unlock order is unlocked; true in this game (there is no order).
    virtual bool HasUnlockedAllItemsInCosmeticOrder();

    // The unlock store (configured from the first frame on).
    UnlockManager& GetUnlockManager() { return m_cosmeticManager; }
    const UnlockManager& GetUnlockManager() const { return m_cosmeticManager; }
    const CosmeticList& Catalogue() const { return m_cosmetics; }

    void Init() override {}
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

protected:
    // The configured fields and operations, for this class and the ones derived from it.
    template <class T>
    static void DescribeManager(engine::ComponentType<T>& type) {
        type.Field("m_subKey", &CosmeticManager::m_subKey)
            .Field("m_cosmetics", &CosmeticManager::m_cosmetics)
            .Field("m_defaultCosmetic", &CosmeticManager::m_defaultCosmetic)
            .Operation("CycleForwardsThroughCosmetics", &CosmeticManager::CycleForwardsThroughCosmetics)
            .Operation("CycleBackwardThroughCosmetics", &CosmeticManager::CycleBackwardThroughCosmetics)
            .Operation("EquipCosmetic", &CosmeticManager::EquipCosmetic);
    }

private:
    // Once every catalogue item has been seen, the skipped ones become unseen and unskipped.
    void CheckSeenCosmetics();
    void ReportCatalogueFaults() const;
    int IndexOf(const CosmeticList& list, const std::string& clientID) const;
    // The id `step` (1 or -1) away from position `from` of `list`, wrapping around.
    std::string Step(const CosmeticList& list, int from, int step) const;

    std::string m_subKey;
    CosmeticList m_cosmetics;
    Cosmetic m_defaultCosmetic;
    UnlockManager m_cosmeticManager;
    bool m_reporting = false;
};

}  // namespace ZDGameplay
