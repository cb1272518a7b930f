/*
 * Keeps the level and asset of each registered upgrade, answers questions about them by name, and
 * offers coins for time spent away. Registration gives a name an index that is shared by the level
 * and asset vectors; a query finds that index, settles which level is meant and leaves the
 * calculation to the asset. A raise goes to memory, then to the store, then to the listeners. The
 * time-away part compares a stored stamp with the clock, and its event handlers stay idle until
 * Configure has run, so the upgrades must be registered before that call.
 */
#include "progression/UpgradeManager.h"

#include <stdexcept>

#include "core/Events/CoreEvents.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zandrel.h"
#include "platform/text/CompositeFormat.h"
#include "progression/EconomyReport.h"
#include "progression/OfflineEarningsPopUp.h"

namespace ZDGameplay {

namespace {

// Unix seconds as the stamp keeps them: a 32-bit integer.
int32_t NowSeconds() { return static_cast<int32_t>(ZDCore::Utils::TimeUtils::GetEpochTimeSeconds()); }

}  // namespace

void UpgradeManager::Init() {
    // The high-priority pause event comes before the start-up's store flush, so the stamp written
    // on pausing reaches the device with it, even if the platform ends the paused application.
    ZDCore::Events::CoreEvents::ApplicationPausedHighPriority.Subscribe(
        this, &UpgradeManager::CoreEvents_ApplicationPausedHighPriority);
    ZDCore::Events::CoreEvents::ApplicationQuitHighPriority.Subscribe(
        this, &UpgradeManager::CoreEvents_ApplicationQuitHighPriority);
    EconomyReport::AddUpgradesSection(GetWorld());
}

// Mirrors the subscriptions made in Init. They are removed before the base class tears down, as an
// event still holding this object would call into a destroyed manager.
void UpgradeManager::OnDestroyed() {
    ZDCore::Events::CoreEvents::ApplicationPausedHighPriority.Unsubscribe(
        this, &UpgradeManager::CoreEvents_ApplicationPausedHighPriority);
    ZDCore::Events::CoreEvents::ApplicationQuitHighPriority.Unsubscribe(
        this, &UpgradeManager::CoreEvents_ApplicationQuitHighPriority);
    MonoSingleton::OnDestroyed();
}

// The checks come before the first change to the containers, so a rejected upgrade leaves the
// registry as it was.
void UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, int defaultLevel) {
    if (!upgradeData) throw std::invalid_argument("upgrade \"" + name + "\" is registered without its UpgradeData");
    if (IsRegistered(name)) throw std::invalid_argument("upgrade \"" + name + "\" is registered twice");
    try {
        // A broken format in the asset shows here, not at the first purchase.
        engine::CompositeFormat::Format(upgradeData->GetCostFormat(), {std::string("0")});
        engine::CompositeFormat::Format(upgradeData->GetBenefitFormat(), {0.0f});
    } catch (const std::invalid_argument& e) {
        // Thrown again with the upgrade's name in front, since the formatter's own message cannot
        // tell which asset is at fault.
        throw std::invalid_argument("upgrade \"" + name + "\": " + e.what());
    }
    // The index is the position that the two push_back calls below will fill: the third upgrade
    // gets index 2. The map, both vectors and the counter must grow together, or names would lead
    // to another upgrade's data.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    // defaultLevel counts only while the store has no level under this name.
    m_upgradeLevel.push_back(ZDCore::Zandrel::GetInt(UPGRADE_LEVEL_KEY, defaultLevel, name));
    m_upgradeData.push_back(std::move(upgradeData));
    ++m_nUpgrades;
}

void UpgradeManager::RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                             int defaultLevel) {
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    // A later call with another name moves the offline earnings to that upgrade; the earlier one
    // stays registered as an ordinary upgrade.
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    Register(name, std::move(upgradeData), defaultLevel);
}

void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_initialised = true;
    m_useLocalisedStrings = useLocalisedStrings;
    // The check reads the earnings upgrade's current value, which is why registration has to come
    // first.
    if (m_hasOfflineEarnings) CheckOfflineEarnings();
}

std::vector<std::string> UpgradeManager::GetUpgradeNames() const {
    std::vector<std::string> names(m_upgradeIndex.size());
    // The map iterates in name order, so each name is put at its index instead: registering "B"
    // and then "A" returns B, A. Indices run from 0 without gaps, which fills each slot once.
    for (const auto& [name, index] : m_upgradeIndex) names[static_cast<size_t>(index)] = name;
    return names;
}

// Name lookups for the queries and for Upgrade pass through here, so an unknown name fails before
// a vector is touched. Entries are not removed, so an index stays valid once given.
int UpgradeManager::IndexOf(const std::string& upgradeName) const {
    auto it = m_upgradeIndex.find(upgradeName);
    if (it == m_upgradeIndex.end()) throw std::out_of_range("\"" + upgradeName + "\" is not a registered upgrade");
    return it->second;
}

int UpgradeManager::GetLevel(const std::string& upgradeName) const {
    return m_upgradeLevel[static_cast<size_t>(IndexOf(upgradeName))];
}

int64_t UpgradeManager::GetCost(const std::string& upgradeName, int level) const {
    int index = IndexOf(upgradeName);
    // With the upgrade at level 4, a level of -1 gives the price of going from 4 to 5, and a level
    // of 6 the price of going from 6 to 7.
    return Data(index).GetCost(LevelOrCurrent(index, level));
}

std::string UpgradeManager::GetCostFormatted(const std::string& upgradeName, int level, const std::string& format) const {
    int index = IndexOf(upgradeName);
    return Data(index).GetCostFormatted(LevelOrCurrent(index, level), format);
}

float UpgradeManager::GetValue(const std::string& upgradeName, int level) const {
    int index = IndexOf(upgradeName);
    return Data(index).GetValue(LevelOrCurrent(index, level), true);
}

std::string UpgradeManager::GetValueFormatted(const std::string& upgradeName, int level) const {
    int index = IndexOf(upgradeName);
    return Data(index).GetValueFormatted(LevelOrCurrent(index, level));
}

bool UpgradeManager::IsAtLevelCap(const std::string& upgradeName) const {
    int index = IndexOf(upgradeName);
    return Data(index).IsAtLevelCap(LevelOrCurrent(index, -1));
}

int UpgradeManager::GetOrder(const std::string& upgradeName) const { return GetUpgradeData(upgradeName).GetOrder(); }

// Returns a reference into the asset, which the registry's shared pointer keeps alive; it is not a
// copy.
const std::string& UpgradeManager::GetName(const std::string& upgradeName) const {
    return GetUpgradeData(upgradeName).GetName();
}

int UpgradeManager::GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& upgradeName) const {
    return GetUpgradeData(upgradeName).GetAttemptsWhilstAvailableBeforeUpgradeHint();
}

int UpgradeManager::GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const {
    return GetUpgradeData(upgradeName).GetGamesPlayedThisBootForVideoReward();
}

bool UpgradeManager::GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const {
    return GetUpgradeData(upgradeName).GetFreeUpgradeAfterUpgrading();
}

const UpgradeData& UpgradeManager::GetUpgradeData(const std::string& upgradeName) const {
    return Data(IndexOf(upgradeName));
}

void UpgradeManager::Upgrade(const std::string& upgradeName, bool /*videoReward*/) {
    size_t index = static_cast<size_t>(IndexOf(upgradeName));
    // Memory and store both hold the new level before the event is raised, so a listener that
    // calls GetLevel sees it. GetLastUpgradeType still gives the previous upgrade during the
    // event.
    int level = ++m_upgradeLevel[index];
    ZDCore::Zandrel::SetInt(UPGRADE_LEVEL_KEY, level, upgradeName);
    SendUpgradeUpgraded(upgradeName);
    m_lastUpgrade = upgradeName;
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    // If a different upgrade has been raised since, that newer one stays recorded.
    if (m_lastUpgrade == type) m_lastUpgrade = "";
}

void UpgradeManager::ResetOfflineTime() { ZDCore::Zandrel::SetInt(TIME_STAMP_KEY, NowSeconds()); }

// The callers here test m_hasOfflineEarnings first, because RegisterOfflineEarnings is what sets
// the time limits and the key used below.
void UpgradeManager::CheckOfflineEarnings() {
    int32_t now = NowSeconds();
    // With no stamp stored, the current time stands in, giving zero seconds away and no offer on a
    // first run.
    int32_t stamp = ZDCore::Zandrel::GetInt(TIME_STAMP_KEY, now);
    // In 64 bits: a damaged stamp far from now must not overflow. A stamp in the future (the clock
    // turned back) gives a negative time away and no offer.
    int64_t away = int64_t{now} - int64_t{stamp};
    // Exactly 60 seconds away gives no offer; 61 does.
    if (static_cast<float>(away) <= m_minTimeAway) return;
    // An absence of 9000 seconds is paid as 7200, while 7200 or less is paid as measured.
    int64_t paid = static_cast<float>(away) > m_maxTimeAway ? static_cast<int64_t>(m_maxTimeAway) : away;
    if (OfflineEarningsPopUp::IsShowing()) return;
    OfflineEarningsPopUp* popup = ZDCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
    if (!popup) {
        engine::Log::Warning("offline earnings: no pop-up canvas to offer them on", &GetSceneObject());
        return;
    }
    // The limits above keep the seconds between 61 and 7200, so they fit an int. Level -1 asks for
    // the current level's value, with an internal cap applied.
    popup->Configure(static_cast<int>(paid), GetValue(m_offlineEarningsKey, -1));
}

void UpgradeManager::CoreEvents_ApplicationPausedHighPriority(bool pause) {
    // A pause during start-up must not write a stamp: it would replace the one from the previous
    // session before Configure had measured it, and that time away would be lost.
    if (!m_hasOfflineEarnings || !m_initialised) return;
    if (pause) ResetOfflineTime();
    else CheckOfflineEarnings();
}

void UpgradeManager::CoreEvents_ApplicationQuitHighPriority() {
    // On the desktop closing the window is the usual way to leave, often without going to the
    // background first: the time away counts from there too.
    if (m_hasOfflineEarnings && m_initialised) ResetOfflineTime();
}

}  // namespace ZDGameplay
