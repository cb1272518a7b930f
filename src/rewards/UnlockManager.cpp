/*
 * Keeps unlock, skip, seen and equip state in memory and mirrors it to the persistent store.
 * ConfigureSystem must come first, since it loads the lists and sets the flag that the other
 * operations check. A change then edits the lists, raises its event if it has one, and rewrites
 * all four values through Save. Listeners therefore see the new state in memory before it has been
 * stored.
 */
#include "rewards/UnlockManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Zandrel.h"
#include "platform/core/Log.h"

namespace ZDGameplay {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey) {
    // Checked before any member is assigned, so a rejected call leaves the manager as it was.
    if (defaultCosmetic.empty())
        throw std::invalid_argument("UnlockManager::ConfigureSystem: no default cosmetic (sub-key \"" + subKey +
                                    "\"); an empty id cannot be every player's first unlock");
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    // Everything is read before anything is written, and a first run is a store that holds no
    // unlocked list at all: a damaged or empty one is not, and whatever else is stored stays.
    const bool firstRun = !ZDCore::Zandrel::HasKey(KEY_UNLOCKED_ITEMS, m_subKey);
    m_seenCosmetics = ZDCore::Zandrel::GetList<std::string>(KEY_SEEN_COSMETICS, m_subKey);
    m_unlockedItems = ZDCore::Zandrel::GetList<std::string>(KEY_UNLOCKED_ITEMS, m_subKey);
    m_skippedItems = ZDCore::Zandrel::GetList<std::string>(KEY_SKIPPED_ITEMS, m_subKey);
    // Must be set before the first-run branch, because Save throws while the manager is
    // unconfigured.
    m_configured = true;
    if (firstRun) {
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        // Appended, not assigned, so seen ids already in the store are kept. No event is raised
        // for the default item.
        m_seenCosmetics.push_back(m_defaultCosmetic);
        Save();
        return;
    }
    if (m_unlockedItems.empty()) {
        // What could not be read was reported (and set aside) by the read; an empty list says so here.
        engine::Log::Error(std::string("unlock store: the stored \"") + KEY_UNLOCKED_ITEMS + m_subKey +
                           "\" holds no id; the default \"" + m_defaultCosmetic +
                           "\" is unlocked again, and nothing else stored is changed");
        // Changed in memory only; the store keeps its empty list until a later operation saves.
        m_unlockedItems = {m_defaultCosmetic};
    }
    // Falls back to the default item when no equipped id is stored.
    m_currentCosmeticItem = ZDCore::Zandrel::GetString(KEY_CURRENT_COSMETIC, m_defaultCosmetic, m_subKey);
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    RequireConfigured("UnlockItemWithClientID");
    if (clientID.empty() || HasUnlockedItem(clientID)) return;
    // Has to come before Equip, which ignores ids that are not in the unlocked list.
    m_unlockedItems.push_back(clientID);
    if (equip) Equip(clientID);
    // With equip set, Equip has already saved once without this seen entry; the Save at the end
    // writes it. A CosmeticEquipped listener likewise runs before the id is added here, while a
    // CosmeticUnlocked listener finds it in both lists.
    m_seenCosmetics.push_back(clientID);
    SendCosmeticUnlockedEvent(clientID);
    Save();
}

void UnlockManager::Equip(const std::string& clientID) {
    RequireConfigured("Equip");
    if (!Contains(m_unlockedItems, clientID)) return;
    m_currentCosmeticItem = clientID;
    SendCosmeticEquippedEvent(clientID);
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& clientID) {
    RequireConfigured("RemoveUnlock");
    auto it = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (it == m_unlockedItems.end()) return;
    // Erasing keeps the remaining ids in the order they were unlocked.
    m_unlockedItems.erase(it);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID) {
    RequireConfigured("SkipItemWithClientID");
    // Only unlocked ids are turned away, so skipping an already skipped id adds it to both lists
    // again and raises the event again.
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        m_skippedItems.push_back(clientID);
        m_seenCosmetics.push_back(clientID);
        SendCosmeticSkippedEvent(clientID);
    }
    Save();
}

void UnlockManager::ClearSkippedItems() {
    RequireConfigured("ClearSkippedItems");
    // The seen list is left alone: a cleared item can be offered again but still counts as seen.
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& clientID) {
    RequireConfigured("RemoveFromSeenCosmetics");
    auto it = std::find(m_seenCosmetics.begin(), m_seenCosmetics.end(), clientID);
    // Takes out one entry only. An id that was skipped and later unlocked is in the list twice, so
    // it still counts as seen after one call.
    if (it != m_seenCosmetics.end()) m_seenCosmetics.erase(it);
}

bool UnlockManager::HasUnlockedItem(const std::string& clientID) const {
    RequireConfigured("HasUnlockedItem");
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

bool UnlockManager::HasSkippedItem(const std::string& clientID) const {
    RequireConfigured("HasSkippedItem");
    return !clientID.empty() && Contains(m_skippedItems, clientID);
}

int UnlockManager::NumberOfCosmeticsUnlocked() const {
    RequireConfigured("NumberOfCosmeticsUnlocked");
    return static_cast<int>(m_unlockedItems.size());
}

int UnlockManager::NumberOfCosmeticsSkipped() const {
    RequireConfigured("NumberOfCosmeticsSkipped");
    return static_cast<int>(m_skippedItems.size());
}

int UnlockManager::GetSeenCosmeticCount() const {
    RequireConfigured("GetSeenCosmeticCount");
    // Counts entries, not distinct ids: an item skipped twice and then unlocked adds 3.
    return static_cast<int>(m_seenCosmetics.size());
}

const std::string& UnlockManager::GetCurrentCosmetic() const {
    RequireConfigured("GetCurrentCosmetic");
    return m_currentCosmeticItem;
}

// Edits through this reference raise no event and are not stored until Save runs.
std::vector<std::string>& UnlockManager::GetUnlockedItems() {
    RequireConfigured("GetUnlockedItems");
    return m_unlockedItems;
}

const std::vector<std::string>& UnlockManager::GetUnlockedItems() const {
    RequireConfigured("GetUnlockedItems");
    return m_unlockedItems;
}

const std::vector<std::string>& UnlockManager::GetSkippedItems() const {
    RequireConfigured("GetSkippedItems");
    return m_skippedItems;
}

const std::vector<std::string>& UnlockManager::GetSeenCosmetics() const {
    RequireConfigured("GetSeenCosmetics");
    return m_seenCosmetics;
}

void UnlockManager::Save() {
    RequireConfigured("Save");
    ZDCore::Zandrel::SetList(KEY_UNLOCKED_ITEMS, m_unlockedItems, m_subKey);
    ZDCore::Zandrel::SetString(KEY_CURRENT_COSMETIC, m_currentCosmeticItem, m_subKey);
    ZDCore::Zandrel::SetList(KEY_SKIPPED_ITEMS, m_skippedItems, m_subKey);
    ZDCore::Zandrel::SetList(KEY_SEEN_COSMETICS, m_seenCosmetics, m_subKey);
    // The flush comes last, so that it covers all four values set above.
    ZDCore::Zandrel::Save();
}

void UnlockManager::RequireConfigured(const char* operation) const {
    // The caller passes its own name, so the message reads, for example, "UnlockManager::Equip
    // before ConfigureSystem".
    if (!m_configured)
        throw std::logic_error(std::string("UnlockManager::") + operation + " before ConfigureSystem");
}

}  // namespace ZDGameplay
