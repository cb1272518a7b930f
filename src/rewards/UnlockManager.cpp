/*
 * Keeps the player's item lists in memory and mirrors them to the persistent store.
 * ConfigureSystem comes first: it loads the lists and sets the flag that the other operations
 * check through RequireConfigured. A typical change then edits a list, raises its event and calls
 * Save, which writes the whole state rather than the part that changed. Listeners therefore run
 * while the new state is in memory but not yet fully stored.
 */
#include "rewards/UnlockManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/SaveData/SaveDataManager.h"
#include "core/Zandrel.h"
#include "platform/core/Log.h"
#include "platform/store/JsonSerializer.h"

namespace ZDGameplay {

namespace {

bool Contains(const std::vector<std::string>& list, const std::string& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

}  // namespace

void UnlockManager::ConfigureSystem(const std::string& defaultCosmetic, const std::string& subKey) {
    m_defaultCosmetic = defaultCosmetic;
    m_subKey = subKey;
    // Must be set before the first-run branch below, because Save checks this flag and would throw
    // there.
    m_configured = true;
    m_seenCosmetics = LoadList(KEY_SEEN_COSMETICS);
    m_unlockedItems = LoadList(KEY_UNLOCKED_ITEMS);
    // The unlocked list alone decides this: if it reads as empty, the first-run branch is taken
    // whatever the seen list holds.
    if (!m_unlockedItems.empty()) {
        m_currentCosmeticItem = ZDCore::Zandrel::GetString(KEY_CURRENT_COSMETIC, m_defaultCosmetic, m_subKey);
    } else {
        // First run. The skipped list is not loaded yet, so this save writes it empty.
        m_unlockedItems = {m_defaultCosmetic};
        m_currentCosmeticItem = m_defaultCosmetic;
        m_seenCosmetics.push_back(m_defaultCosmetic);
        Save();
    }
    m_skippedItems = LoadList(KEY_SKIPPED_ITEMS);
}

std::vector<std::string> UnlockManager::LoadList(const char* key) const {
    // Read as the store's own list read does, but a damaged document is said, not just dropped.
    std::string text;
    // The text is declared outside the try so that the handler can log what was read. Nothing
    // derived from std::exception leaves this method, so one unreadable list does not stop
    // ConfigureSystem from loading the others.
    try {
        text = ZDCore::Zandrel::GetString(key, "", m_subKey);
        // Returns before the parser, so an empty text gives an empty list without an error in the
        // log.
        if (text.empty()) return {};
        return engine::JsonSerializer::FromJson<ZDCore::SaveData::SaveDataManager::ListSaveHolder<std::string>>(text)
            .savedList;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("unlock store: the stored \"") + key + m_subKey +
                           "\" is not a list of ids and reads as empty (" + e.what() + "): " + text);
        return {};
    }
}

void UnlockManager::UnlockItemWithClientID(const std::string& clientID, bool equip) {
    RequireConfigured("UnlockItemWithClientID");
    if (clientID.empty() || HasUnlockedItem(clientID)) return;
    m_unlockedItems.push_back(clientID);
    // Has to follow the push above, because Equip ignores ids that are not in the unlocked list.
    // Equip also saves, so with the flag set the store is written twice: first without the new
    // seen entry, then with it.
    if (equip) Equip(clientID);
    m_seenCosmetics.push_back(clientID);
    SendCosmeticUnlockedEvent(clientID);
    Save();
}

void UnlockManager::Equip(const std::string& clientID) {
    RequireConfigured("Equip");
    // Only a locked id is turned away. Equipping the item that is already current raises the event
    // and saves again.
    if (!Contains(m_unlockedItems, clientID)) return;
    m_currentCosmeticItem = clientID;
    SendCosmeticEquippedEvent(clientID);
    Save();
}

void UnlockManager::RemoveUnlock(const std::string& clientID) {
    RequireConfigured("RemoveUnlock");
    auto it = std::find(m_unlockedItems.begin(), m_unlockedItems.end(), clientID);
    if (it == m_unlockedItems.end()) return;
    // The seen list and the equipped id are left as they are; only the unlocked list loses the
    // entry.
    m_unlockedItems.erase(it);
    Save();
}

void UnlockManager::SkipItemWithClientID(const std::string& clientID) {
    RequireConfigured("SkipItemWithClientID");
    if (!clientID.empty() && !HasUnlockedItem(clientID)) {
        m_skippedItems.push_back(clientID);
        m_seenCosmetics.push_back(clientID);
        SendCosmeticSkippedEvent(clientID);
    }
    Save();
}

void UnlockManager::ClearSkippedItems() {
    RequireConfigured("ClearSkippedItems");
    m_skippedItems.clear();
    Save();
}

void UnlockManager::RemoveFromSeenCosmetics(const std::string& clientID) {
    RequireConfigured("RemoveFromSeenCosmetics");
    auto it = std::find(m_seenCosmetics.begin(), m_seenCosmetics.end(), clientID);
    // An id that was skipped and later unlocked is in the seen list twice, so one call leaves one
    // entry behind.
    if (it != m_seenCosmetics.end()) m_seenCosmetics.erase(it);
}

bool UnlockManager::HasUnlockedItem(const std::string& clientID) const {
    RequireConfigured("HasUnlockedItem");
    return !clientID.empty() && Contains(m_unlockedItems, clientID);
}

// Unlocking does not take an id off the skipped list, so this and HasUnlockedItem can both be true
// for one id until ClearSkippedItems runs.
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
    // Counts entries, not distinct ids: skipping the same locked id twice gives 2.
    return static_cast<int>(m_skippedItems.size());
}

int UnlockManager::GetSeenCosmeticCount() const {
    RequireConfigured("GetSeenCosmeticCount");
    return static_cast<int>(m_seenCosmetics.size());
}

const std::string& UnlockManager::GetCurrentCosmetic() const {
    RequireConfigured("GetCurrentCosmetic");
    return m_currentCosmeticItem;
}

// Edits made through this reference raise no event and are not stored until something calls Save.
// They also bypass the duplicate check in UnlockItemWithClientID.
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
    // Comes last so that the flush covers the four values set just above.
    ZDCore::Zandrel::Save();
}

// Without this check, a Save before loading would write the empty starting lists under a sub-key
// that has not been set.
void UnlockManager::RequireConfigured(const char* operation) const {
    if (!m_configured)
        throw std::logic_error(std::string("UnlockManager::") + operation + " before ConfigureSystem");
}

}  // namespace ZDGameplay
