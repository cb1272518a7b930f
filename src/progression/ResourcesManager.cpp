/*
 * Keeps named amounts in a map that mirrors the stored settings. RegisterResource fills an entry
 * from the store, and from then on reads are answered from the map alone. Add, OverrideValue and
 * Purchase each look the identifier up first, which rejects an unregistered one, then pass the new
 * amount to StoreAndAnnounce, the one place that writes an amount after registration.
 */
#include "progression/ResourcesManager.h"

#include <stdexcept>

#include "progression/EconomyReport.h"
#include "progression/MathHelper.h"
#include "progression/StoredSettingsExtension.h"

namespace ZDGameplay {

void ResourcesManager::Init() { EconomyReport::AddBankSection(GetWorld()); }

void ResourcesManager::RegisterResource(const std::string& resourceId) {
    // Tested first because emplace leaves an existing entry as it is, so a second registration
    // would announce the stored amount while the map kept its own.
    if (IsRegistered(resourceId)) throw std::invalid_argument("resource \"" + resourceId + "\" is registered twice");
    int64_t amount = StoredSettingsExtension::GetLong(PREFS_RESOURCE + resourceId, 0);
    m_resourcesValues.emplace(resourceId, amount);
    SendResourceValueChanged(resourceId, amount);
}

int64_t ResourcesManager::GetResource(const std::string& resourceId) const {
    auto it = m_resourcesValues.find(resourceId);
    if (it == m_resourcesValues.end()) throw std::out_of_range("\"" + resourceId + "\" is not a registered resource");
    return it->second;
}

int64_t& ResourcesManager::Amount(const std::string& resourceId) {
    auto it = m_resourcesValues.find(resourceId);
    if (it == m_resourcesValues.end()) throw std::out_of_range("\"" + resourceId + "\" is not a registered resource");
    return it->second;
}

void ResourcesManager::Add(const std::string& resourceId, int64_t value) {
    // The amount stops at the ends of the 64-bit range instead of overflowing.
    int64_t& amount = Amount(resourceId);
    StoreAndAnnounce(resourceId, MathHelper::SaturatingAdd(amount, value));
}

void ResourcesManager::OverrideValue(const std::string& resourceId, int64_t newValue) {
    // Called only for its exception: without it, the [] in StoreAndAnnounce would quietly create
    // an unregistered resource.
    Amount(resourceId);
    StoreAndAnnounce(resourceId, newValue);
}

bool ResourcesManager::Purchase(const std::string& resourceId, int64_t cost) {
    int64_t amount = Amount(resourceId);
    // An exact match is enough: 10 with a cost of 10 leaves 0. A cost of -5 passes as well and
    // raises 10 to 15.
    if (amount < cost) return false;
    StoreAndAnnounce(resourceId, MathHelper::SaturatingSubtract(amount, cost));
    return true;
}

bool ResourcesManager::CanAfford(const std::string& resourceId, int64_t cost) const {
    return GetResource(resourceId) >= cost;
}

void ResourcesManager::StoreAndAnnounce(const std::string& resourceId, int64_t newValue) {
    // The announcement comes last so that a listener calling GetResource already reads the new
    // amount.
    StoredSettingsExtension::SetLong(PREFS_RESOURCE + resourceId, newValue);
    m_resourcesValues[resourceId] = newValue;
    SendResourceValueChanged(resourceId, newValue);
}

}  // namespace ZDGameplay
