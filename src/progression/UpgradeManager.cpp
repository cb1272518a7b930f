/*
 * Keeps each upgrade's level and asset at the same position of two vectors, with a map from the
 * registered name to that position, and pays for time spent away. Calls by name find the position
 * first, then hand the asset either the given level or the current one. Registration fills the
 * vectors and Configure opens the offline part, after which pausing and quitting write a time
 * stamp and resuming measures from it.
 */
#include "progression/UpgradeManager.h"

#include <stdexcept>

#include "core/CoreAccess.h"
#include "core/Events/CoreEvents.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/Utils/TimeUtils.h"
#include "core/Zandrel.h"
#include "platform/core/Log.h"
#include "platform/text/CompositeFormat.h"
#include "progression/EconomyReport.h"
#include "progression/OfflineEarningsPopUp.h"

namespace ZDGameplay {

namespace {

int64_t NowSeconds() { return ZDCore::Utils::TimeUtils::GetEpochTimeSeconds(); }

}  // namespace

int32_t UpgradeManager::StampOf(int64_t unixSeconds) {
    // Conversion to a narrower integer is modulo 2^32.
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(unixSeconds)));
}

// The subtraction is unsigned so that it may wrap, and the signed result tells past from future. A
// stamp of 2147483640 read at second 2147483660 gives 20 although the current stamp has turned
// negative; a stamp ten seconds ahead gives -10.
int64_t UpgradeManager::SecondsSinceStamp(int32_t stamp, int64_t nowSeconds) {
    uint32_t difference = static_cast<uint32_t>(StampOf(nowSeconds)) - static_cast<uint32_t>(stamp);
    return static_cast<int32_t>(difference);
}

std::optional<int64_t> UpgradeManager::GetOfflineTimeStamp() const {
    const ZDCore::SaveData::SaveDataManager* store = ZDCore::Umbrella::Instance().Core().GetSaveDataManager();
    if (!store || !store->HasKey(TIME_STAMP_KEY, "")) return std::nullopt;
    int64_t now = NowSeconds();
    // Counting back from the current time restores the full 64-bit value that the 32-bit stamp
    // lost. The fallback StampOf(now) stands for zero seconds away, so it yields the current time.
    return now - SecondsSinceStamp(ZDCore::Zandrel::GetInt(TIME_STAMP_KEY, StampOf(now)), now);
}

void UpgradeManager::Init() {
    // The high-priority pause event comes before the start-up's store flush, so the stamp written
    // on pausing reaches the device with it, even if the platform ends the paused application.
    ZDCore::Events::CoreEvents::ApplicationPausedHighPriority.Subscribe(
        this, &UpgradeManager::CoreEvents_ApplicationPausedHighPriority);
    ZDCore::Events::CoreEvents::ApplicationQuitHighPriority.Subscribe(
        this, &UpgradeManager::CoreEvents_ApplicationQuitHighPriority);
    EconomyReport::AddUpgradesSection(GetWorld());
}

// Undoes the two subscriptions made in Init, with the same object and handlers, so that a later
// pause or quit does not call into a destroyed manager.
void UpgradeManager::OnDestroyed() {
    ZDCore::Events::CoreEvents::ApplicationPausedHighPriority.Unsubscribe(
        this, &UpgradeManager::CoreEvents_ApplicationPausedHighPriority);
    ZDCore::Events::CoreEvents::ApplicationQuitHighPriority.Unsubscribe(
        this, &UpgradeManager::CoreEvents_ApplicationQuitHighPriority);
    MonoSingleton::OnDestroyed();
}

// The checks and the trial formatting run before anything is stored, so an upgrade they reject
// leaves the registry as it was.
void UpgradeManager::Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, int defaultLevel) {
    if (!upgradeData) throw std::invalid_argument("upgrade \"" + name + "\" is registered without its UpgradeData");
    if (IsRegistered(name)) throw std::invalid_argument("upgrade \"" + name + "\" is registered twice");
    try {
        // A broken format in the asset shows here, not at the first purchase.
        engine::CompositeFormat::Format(upgradeData->GetCostFormat(), {std::string("0")});
        engine::CompositeFormat::Format(upgradeData->GetBenefitFormat(), {0.0f});
    } catch (const std::invalid_argument& e) {
        // Thrown again to add the upgrade's name, which the formatter does not know.
        throw std::invalid_argument("upgrade \"" + name + "\": " + e.what());
    }
    // m_nUpgrades is the position that the two push_back calls below are about to fill, so the
    // map, both vectors and the counter must grow together and in the same order.
    m_upgradeIndex.emplace(name, m_nUpgrades);
    m_upgradeLevel.push_back(LoadLevel(name, defaultLevel));
    m_upgradeData.push_back(std::move(upgradeData));
    ++m_nUpgrades;
}

int UpgradeManager::LoadLevel(const std::string& name, int defaultLevel) {
    const ZDCore::SaveData::SaveDataManager* store = ZDCore::Umbrella::Instance().Core().GetSaveDataManager();
    const int safe = defaultLevel >= 0 ? defaultLevel : 0;
    if (!store) return ZDCore::Zandrel::GetInt(UPGRADE_LEVEL_KEY, safe, name);  // before the start-up: the stand-in
    const std::string consequence = "upgrade \"" + name + "\" plays at level " + std::to_string(safe);
    try {
        int level = store->GetInt(UPGRADE_LEVEL_KEY, name, defaultLevel);
        // The key test tells a stored negative level from a negative default handed back for a
        // missing key; only the stored one is reported. A stored -3 with default 2 is reported and
        // played as 2.
        if (level >= 0 || !store->HasKey(UPGRADE_LEVEL_KEY, name)) return level;
        store->ReportUnreadable(ZDCore::SaveData::StoreTypeError(
                                    ZDCore::SaveData::SaveDataManager::FullKey(UPGRADE_LEVEL_KEY, name), "a level from 0 up",
                                    ZDCore::Utils::JsonValue::Int(level),
                                    store->GetBucketForKey(UPGRADE_LEVEL_KEY)->GetBucketKey()),
                                consequence);
    } catch (const ZDCore::SaveData::StoreTypeError& e) {
        store->ReportUnreadable(e, consequence);
    }
    return safe;
}

// Only notes which upgrade pays and the time limits. The time away is not measured until
// Configure, when the level and asset are in place.
void UpgradeManager::RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData,
                                             int defaultLevel) {
    m_minTimeAway = static_cast<float>(MIN_TIME_AWAY);
    m_maxTimeAway = static_cast<float>(MAX_TIME_AWAY);
    m_offlineEarningsKey = name;
    m_hasOfflineEarnings = true;
    Register(name, std::move(upgradeData), defaultLevel);
}

// Setting m_initialised lets the pause and quit handlers act from now on. The check reads the
// earnings upgrade's level and asset, so that upgrade must be registered before this call.
void UpgradeManager::Configure(bool useLocalisedStrings) {
    m_initialised = true;
    m_useLocalisedStrings = useLocalisedStrings;
    if (m_hasOfflineEarnings) CheckOfflineEarnings();
}

std::vector<std::string> UpgradeManager::GetUpgradeNames() const {
    std::vector<std::string> names(m_upgradeIndex.size());
    // The map runs in name order, so each name is put at its own index instead of appended.
    // Registering "b" and then "a" visits "a" first but returns "b", "a".
    for (const auto& [name, index] : m_upgradeIndex) names[static_cast<size_t>(index)] = name;
    return names;
}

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
    int level = LevelOrCurrent(index, -1);
    return level == TOP_LEVEL || Data(index).IsAtLevelCap(level);
}

int UpgradeManager::GetOrder(const std::string& upgradeName) const { return GetUpgradeData(upgradeName).GetOrder(); }

// The name written in the asset, which may differ from the registered name used for look-ups. The
// reference points into the asset the manager holds.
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
    // Raising the largest int would overflow, which is undefined for a signed type, so the test
    // stands before the increment.
    if (m_upgradeLevel[index] == TOP_LEVEL) {
        engine::Log::Error("upgrade \"" + upgradeName + "\" is at the top level; it is not raised", &GetSceneObject());
        return;
    }
    // The level is raised and stored before the event, so a listener asking for it gets the new
    // one, while GetLastUpgradeType still names the previous purchase until the event returns. A
    // caller charging for the upgrade must read the cost first: after a raise from 4 to 5, GetCost
    // with -1 gives the price of going to 6.
    int level = ++m_upgradeLevel[index];
    ZDCore::Zandrel::SetInt(UPGRADE_LEVEL_KEY, level, upgradeName);
    SendUpgradeUpgraded(upgradeName);
    m_lastUpgrade = upgradeName;
}

void UpgradeManager::LastUpgradePurchasedForVideo(const std::string& type) {
    if (m_lastUpgrade == type) m_lastUpgrade = "";
}

void UpgradeManager::ResetOfflineTime() {
    int64_t now = NowSeconds();
    // Turning the clock back and forth again must not pay the same hours twice.
    if (std::optional<int64_t> stored = GetOfflineTimeStamp(); stored && *stored > now) return;
    // Reached with no stamp stored as well, which writes the first one.
    ZDCore::Zandrel::SetInt(TIME_STAMP_KEY, StampOf(now));
}

void UpgradeManager::CheckOfflineEarnings() {
    int64_t now = NowSeconds();
    // A stamp in the future (the clock turned back) gives a negative time away and no offer.
    int64_t away = SecondsSinceStamp(ZDCore::Zandrel::GetInt(TIME_STAMP_KEY, StampOf(now)), now);
    // With no stamp stored the time away is 0, so a first start offers nothing. Exactly 60 seconds
    // is still too short; 61 is enough.
    if (static_cast<float>(away) <= m_minTimeAway) return;
    // An absence of 300 seconds is passed on as 300, one of 10000 as 7200, so the conversion to
    // int below cannot lose anything.
    int64_t paid = static_cast<float>(away) > m_maxTimeAway ? static_cast<int64_t>(m_maxTimeAway) : away;
    // A pop-up still open from an earlier check keeps its own figures when the application resumes
    // again.
    if (OfflineEarningsPopUp::IsShowing()) return;
    OfflineEarningsPopUp* popup = ZDCore::UI::PopUpBase::ShowPopup<OfflineEarningsPopUp>(OfflineEarningsPopUp::PREFAB_NAME);
    // The stamp stays as it is here, so a later check measures from the same moment unless a pause
    // or quit has stored a new one.
    if (!popup) {
        engine::Log::Warning("offline earnings: no pop-up canvas to offer them on", &GetSceneObject());
        return;
    }
    // The seconds go with the value at the current level, with an internal cap applied; that value
    // is per minute, not per second.
    popup->Configure(static_cast<int>(paid), GetValue(m_offlineEarningsKey, -1));
}

void UpgradeManager::CoreEvents_ApplicationPausedHighPriority(bool pause) {
    // A pause before Configure must not store a stamp: it would replace the one Configure is about
    // to measure from, and the time away would be lost.
    if (!m_hasOfflineEarnings || !m_initialised) return;
    if (pause) ResetOfflineTime();
    else CheckOfflineEarnings();
}

// Held back by the same two conditions as a pause, so quitting during set-up keeps the earlier
// stamp.
void UpgradeManager::CoreEvents_ApplicationQuitHighPriority() {
    // On the desktop closing the window is the usual way to leave, often without going to the
    // background first: the time away counts from there too.
    if (m_hasOfflineEarnings && m_initialised) ResetOfflineTime();
}

}  // namespace ZDGameplay
