/*
 * Filters the catalogue into a fresh list on each call and works with positions in that list,
 * asking the unlock store which ids qualify. What the player has unlocked, skipped, seen and
 * equipped stays in the store, so no list here can go stale. Stepping runs from the equipped id to
 * its index, from there to a neighbouring id, and then to the store's Equip. Unlocking and
 * skipping first check the id, then change the store, then run the recycling check.
 */
#include "rewards/CosmeticManager.h"

#include <algorithm>
#include <set>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ZDGameplay {

namespace {

constexpr const char* REPORT_SECTION = "unlocks";

// The id of a cosmetic, or an empty string for a null one. The empty string is static because a
// reference is returned and must outlive the call.
const std::string& IdOf(const CosmeticManager::Cosmetic& cosmetic) {
    static const std::string NONE;
    return cosmetic ? cosmetic->clientID : NONE;
}

}  // namespace

void CosmeticManager::OnCreate() {
    MonoSingleton::OnCreate();
    // An instance already marked for destruction by the base must not register. m_reporting then
    // stays false, and OnDestroyed leaves the section of the surviving manager alone.
    if (IsDestroyRequested()) return;
    m_reporting = true;
    // The callback holds a Ref instead of a bare pointer, so it can tell when the manager is gone.
    // In that case, or before the first frame has configured the store, the section is an empty
    // object.
    GetWorld().Report().Add(REPORT_SECTION, [self = engine::Ref<CosmeticManager>(this)] {
        nlohmann::ordered_json section = nlohmann::ordered_json::object();
        const CosmeticManager* manager = self.Get();
        if (!manager || !manager->m_cosmeticManager.IsConfigured()) return section;
        const UnlockManager& store = manager->m_cosmeticManager;
        section["unlocked"] = store.GetUnlockedItems();
        section["skipped"] = store.GetSkippedItems();
        section["seen"] = store.GetSeenCosmetics();
        section["current"] = store.GetCurrentCosmetic();
        return section;
    });
}

void CosmeticManager::OnFirstFrame() {
    // Faults are only logged; configuration goes ahead with whatever the fields hold, and a null
    // default passes an empty id.
    ReportCatalogueFaults();
    m_cosmeticManager.ConfigureSystem(IdOf(m_defaultCosmetic), m_subKey);
}

void CosmeticManager::OnDestroyed() {
    if (m_reporting) GetWorld().Report().Remove(REPORT_SECTION);
    MonoSingleton::OnDestroyed();
}

// Tests each entry for null, then for an empty id, then for a repeated one, and logs the first
// fault found. Only sound ids enter the set, which then serves to check the default item. With ids
// "a", "b", "a", the third insert fails and m_cosmetics[2] is reported.
void CosmeticManager::ReportCatalogueFaults() const {
    std::set<std::string> ids;
    for (size_t i = 0; i < m_cosmetics.size(); ++i) {
        const std::string where = "m_cosmetics[" + std::to_string(i) + "]";
        if (!m_cosmetics[i]) engine::Log::Error("cosmetic manager: " + where + " names no cosmetic", &GetSceneObject());
        else if (m_cosmetics[i]->clientID.empty())
            engine::Log::Error("cosmetic manager: " + where + " has an empty clientID", &GetSceneObject());
        else if (!ids.insert(m_cosmetics[i]->clientID).second)
            engine::Log::Error("cosmetic manager: " + where + " repeats the clientID \"" + m_cosmetics[i]->clientID + "\"",
                               &GetSceneObject());
    }
    if (!m_defaultCosmetic) engine::Log::Error("cosmetic manager: m_defaultCosmetic names no cosmetic", &GetSceneObject());
    else if (!ids.count(m_defaultCosmetic->clientID))
        engine::Log::Error("cosmetic manager: m_defaultCosmetic \"" + m_defaultCosmetic->clientID +
                               "\" is not in m_cosmetics",
                           &GetSceneObject());
}

bool CosmeticManager::IsClientIDValid(const std::string& clientID) const {
    // Needed because IdOf gives an empty string for a null entry, so an empty id would otherwise
    // match a hole in the catalogue.
    if (clientID.empty()) return false;
    return std::any_of(m_cosmetics.begin(), m_cosmetics.end(), [&](const Cosmetic& c) { return IdOf(c) == clientID; });
}

CosmeticManager::Cosmetic CosmeticManager::GetCosmeticFromClientID(const std::string& clientID) const {
    for (const Cosmetic& c : m_cosmetics)
        if (c && c->clientID == clientID) return c;
    // An unknown id is not told apart from the default's own, so use IsClientIDValid to test
    // membership. The result is null when no default is configured.
    return m_defaultCosmetic;
}

// Null entries are dropped, which lets the index methods dereference every element. Positions
// count within the filtered list, not the catalogue: from A, B, C, D with B and D unlocked, the
// list is B, D and D has index 1.
CosmeticManager::CosmeticList CosmeticManager::GetAllCosmeticsInGame(bool onlyIncludeUnlocked) const {
    CosmeticList list;
    for (const Cosmetic& c : m_cosmetics)
        if (c && (!onlyIncludeUnlocked || m_cosmeticManager.HasUnlockedItem(c->clientID))) list.push_back(c);
    return list;
}

CosmeticManager::CosmeticList CosmeticManager::GetAllSkippableCosmeticsInGame(bool onlyIncludeUnlocked) const {
    CosmeticList list;
    for (const Cosmetic& c : m_cosmetics)
        if (c && (!onlyIncludeUnlocked || m_cosmeticManager.HasUnlockedItem(c->clientID) ||
                  m_cosmeticManager.HasSkippedItem(c->clientID)))
            list.push_back(c);
    return list;
}

CosmeticManager::Cosmetic CosmeticManager::GetEquippedCosmetic() const {
    return GetCosmeticFromClientID(m_cosmeticManager.GetCurrentCosmetic());
}

engine::TemplateRef CosmeticManager::GetEquipped() const {
    Cosmetic equipped = GetEquippedCosmetic();
    return equipped ? equipped->appearance : engine::TemplateRef();
}

std::string CosmeticManager::GetClientIDOfCurrentCosmetic() const { return m_cosmeticManager.GetCurrentCosmetic(); }

// Expects a list without null entries, as the two list builders above produce.
int CosmeticManager::IndexOf(const CosmeticList& list, const std::string& clientID) const {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]->clientID == clientID) return static_cast<int>(i);
    return -1;
}

int CosmeticManager::GetIndexBasedOnCurrentEquipped(bool onlyIncludeUnlocked) const {
    return IndexOf(GetAllCosmeticsInGame(onlyIncludeUnlocked), m_cosmeticManager.GetCurrentCosmetic());
}

int CosmeticManager::GetIndexBasedOnSkippableEquipped(bool onlyIncludeUnlocked) const {
    return IndexOf(GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked), m_cosmeticManager.GetCurrentCosmetic());
}

// Pass the same flag that produced the index, as the two lists number items differently. The -1 of
// an equipped item that was not found is rejected here too.
std::string CosmeticManager::ClientIDFromUnlockedIndex(int index, bool onlyIncludeUnlocked) const {
    CosmeticList list = GetAllCosmeticsInGame(onlyIncludeUnlocked);
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("ClientIDFromUnlockedIndex: no cosmetic at " + std::to_string(index));
    return list[static_cast<size_t>(index)]->clientID;
}

std::string CosmeticManager::ClientIDFromUnlockedSkipIndex(int index, bool onlyIncludeUnlocked) const {
    CosmeticList list = GetAllSkippableCosmeticsInGame(onlyIncludeUnlocked);
    if (index < 0 || index >= static_cast<int>(list.size()))
        throw std::out_of_range("ClientIDFromUnlockedSkipIndex: no cosmetic at " + std::to_string(index));
    return list[static_cast<size_t>(index)]->clientID;
}

// The wrap points count the unlocked ids, as the store holds them; an id unlocked but missing
// from the catalogue would make that count exceed the list, so it is bounded by the list.
std::string CosmeticManager::Step(const CosmeticList& list, int from, int step) const {
    // The smaller of the two counts keeps every position computed below inside the list.
    const int n = std::min(NumberOfUnlocks(), static_cast<int>(list.size()));
    if (n == 0) return "";
    // With n = 3, stepping forward from 2 gives 3 and wraps to 0, while stepping back from 0 gives
    // -1 and wraps to 2. A `from` of -1 (equipped item not listed) also works: forward gives 0,
    // and back gives -2, which becomes 2.
    int at = from + step;
    if (at > n - 1) at = step > 0 ? 0 : n - 1;
    if (at < 0) at = n - 1;
    return list[static_cast<size_t>(at)]->clientID;
}

std::string CosmeticManager::GetNextCosmeticID() const {
    // List and index are built with the same flag, so the index is a position in this very list.
    return Step(GetAllCosmeticsInGame(true), GetIndexBasedOnCurrentEquipped(true), 1);
}

std::string CosmeticManager::GetPreviousCosmeticID() const {
    return Step(GetAllCosmeticsInGame(true), GetIndexBasedOnCurrentEquipped(true), -1);
}

std::string CosmeticManager::GetNextSkippableCosmeticID() const {
    return Step(GetAllSkippableCosmeticsInGame(true), GetIndexBasedOnSkippableEquipped(true), 1);
}

CosmeticManager::Cosmetic CosmeticManager::GetNextCosmetic() const {
    // When nothing is unlocked the id is "", and the lookup falls back to the default item.
    return GetCosmeticFromClientID(GetNextCosmeticID());
}

CosmeticManager::Cosmetic CosmeticManager::GetNextSkippableCosmetic() const {
    return GetCosmeticFromClientID(GetNextCosmeticID());
}

void CosmeticManager::CycleForwardsThroughCosmetics() { m_cosmeticManager.Equip(GetNextCosmeticID()); }

void CosmeticManager::CycleBackwardThroughCosmetics() { m_cosmeticManager.Equip(GetPreviousCosmeticID()); }

void CosmeticManager::EquipCosmetic(const std::string& clientID) { m_cosmeticManager.Equip(clientID); }

void CosmeticManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    if (!IsClientIDValid(clientID)) {
        engine::Log::Error(clientID + "  is not a valid unlock id", &GetSceneObject());
        return;
    }
    m_cosmeticManager.UnlockItemWithClientID(clientID, equip);
    // Runs after the store has changed, so that the item just handled counts towards the check.
    CheckSeenCosmetics();
}

void CosmeticManager::SkipItemWithClientID(const std::string& clientID) {
    if (!IsClientIDValid(clientID)) {
        engine::Log::Error(clientID + "  is not a valid client id to skip", &GetSceneObject());
        return;
    }
    m_cosmeticManager.SkipItemWithClientID(clientID);
    CheckSeenCosmetics();
}

bool CosmeticManager::HasUnlockedCosmetic(const std::string& clientID) const {
    return m_cosmeticManager.HasUnlockedItem(clientID);
}

bool CosmeticManager::HasSkippedCosmetic(const std::string& clientID) const {
    return m_cosmeticManager.HasSkippedItem(clientID);
}

int CosmeticManager::NumberOfUnlocks() const { return m_cosmeticManager.NumberOfCosmeticsUnlocked(); }

// The cast comes before the subtraction, so an empty catalogue gives -1, raised to 1, instead of
// wrapping round as unsigned. Ten entries give 9.
int CosmeticManager::NumberOfCosmetics() const { return std::max(static_cast<int>(m_cosmetics.size()) - 1, 1); }

CosmeticManager::Cosmetic CosmeticManager::GetNextUnlock(bool /*ignoreAnyItemWithProgress*/) { return nullptr; }

bool CosmeticManager::HasUnlockedAllItemsInCosmeticOrder() { return true; }

void CosmeticManager::CheckSeenCosmetics() {
    // The seen list keeps repeats (an item skipped twice, or skipped and later unlocked, is listed
    // again), so its length can pass the catalogue's size without every item having been seen, or
    // pass it for good so that skipped items would never come back. Recycle once every catalogue
    // item is in it at least once.
    const std::vector<std::string>& seen = m_cosmeticManager.GetSeenCosmetics();
    // Searches through the reference anew on each call, which the removal loop below relies on to
    // end.
    auto isSeen = [&seen](const std::string& id) { return std::find(seen.begin(), seen.end(), id) != seen.end(); };
    // Without this an empty catalogue would pass the loop below, as it has no unseen entry.
    if (seen.empty()) return;
    for (const Cosmetic& c : m_cosmetics)
        if (c && !isSeen(c->clientID)) return;
    // With A and C unlocked, B skipped and A, B, B, C seen, both entries of B go and A and C stay.
    for (const Cosmetic& c : m_cosmetics) {
        if (!c || !m_cosmeticManager.HasSkippedItem(c->clientID)) continue;
        // A skipped item becomes unseen whatever its repeats; one that was unlocked since stays seen.
        if (m_cosmeticManager.HasUnlockedItem(c->clientID))
            m_cosmeticManager.RemoveFromSeenCosmetics(c->clientID);
        else
            while (isSeen(c->clientID)) m_cosmeticManager.RemoveFromSeenCosmetics(c->clientID);
    }
    // Comes last, because the loop above still asks the store which items were skipped.
    m_cosmeticManager.ClearSkippedItems();
}

}  // namespace ZDGameplay
