#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Events/Event.h"
#include "core/Utils/MonoSingleton.h"
#include "platform/scene/TypeRegistry.h"
#include "progression/UpgradeData.h"

namespace ZDGameplay {

// The registry of upgrades: named, levelled improvements bought with coins. Each registered
// upgrade has a level, persisted in the store (through Zandrel: "upgrade_manager_upgrade" with the
// upgrade's name as sub-key) and read once at registration, and an UpgradeData asset that gives
// its costs, values and cap. Every raise is announced through UpgradeUpgraded.
//
// The game's set-up code registers the upgrades (Register, or RegisterOfflineEarnings for the one
// whose value is the coins earned per minute away) and then calls Configure once. The manager also
// times the offline earnings: when the application pauses or quits it stores the moment
// ("while_away_time_stamp", Unix seconds, before the start-up flushes the store) and when it
// resumes, and at Configure, it measures the time away and offers the earnings in the
// OfflineEarningsPopUp. Before Configure, and without an offline-earnings upgrade, none of this
// happens.
//
// Levels are zero-based; an operation's negative `level` stands for the upgrade's current level.
// A stored level that cannot be read, or is below 0, is reported (its bucket's text set aside)
// and played as the registration's default level, or 0 when that is below 0 too.
// An unknown upgrade name throws std::out_of_range; registering a name twice, a missing asset or
// an asset whose formats cannot be written throws std::invalid_argument. Main thread only.
class UpgradeManager : public ZDCore::Utils::MonoSingleton<UpgradeManager> {
public:
    using StringDelegate = ZDCore::Events::Event<const std::string&>;

    // Seconds away at or below which nothing is paid, and beyond which nothing more is paid.
    static constexpr int MIN_TIME_AWAY = 60;
    static constexpr int MAX_TIME_AWAY = 7200;
    static constexpr const char* UPGRADE_LEVEL_KEY = "upgrade_manager_upgrade";
    static constexpr const char* TIME_STAMP_KEY = "while_away_time_stamp";

    // Every level raise, with the upgrade's name.
    static inline StringDelegate UpgradeUpgraded;

    // The singleton's initialisation hook: follows the application's pause (see above).
    void Init() override;
    void OnDestroyed() override;

    void Register(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, int defaultLevel);
    // Register, after making `name` the offline-earnings upgrade (minimum 60 s, maximum 7200 s away).
    void RegisterOfflineEarnings(const std::string& name, std::shared_ptr<UpgradeData> upgradeData, int defaultLevel);
    // Marks the registry complete; with an offline-earnings upgrade, checks the time away at once.
    void Configure(bool useLocalisedStrings);
    bool Localised() const { return m_useLocalisedStrings; }
    bool IsRegistered(const std::string& upgradeName) const { return m_upgradeIndex.count(upgradeName) > 0; }
    // Registered names in registration order.
    std::vector<std::string> GetUpgradeNames() const;

    int GetLevel(const std::string& upgradeName) const;
    int64_t GetCost(const std::string& upgradeName, int level) const;
    // The cost written with the numeric format ("#,##0"), put into the asset's cost format.
    std::string GetCostFormatted(const std::string& upgradeName, int level, const std::string& format) const;
    // The effective value: an internal cap applied.
    float GetValue(const std::string& upgradeName, int level) const;
    // The value without the internal cap, put into the asset's benefit format.
    std::string GetValueFormatted(const std::string& upgradeName, int level) const;
    // Whether the current level has reached a visible cap.
    bool IsAtLevelCap(const std::string& upgradeName) const;
    int GetOrder(const std::string& upgradeName) const;
    const std::string& GetName(const std::string& upgradeName) const;
    int GetAttemptsWhilstAvailableBeforeUpgradeHint(const std::string& upgradeName) const;
    int GetGamesPlayedThisBootForVideoReward(const std::string& upgradeName) const;
    bool GetFreeUpgradeAfterUpgrading(const std::string& upgradeName) const;
    const UpgradeData& GetUpgradeData(const std::string& upgradeName) const;

    // Raises the level by one, stores it, announces it. Charges nothing and checks no cap: the
    // caller does both. `videoReward` (paid by a rewarded video) changes nothing here. The top
    // level (TOP_LEVEL) is a cap of its own: IsAtLevelCap says so, and Upgrade there changes
    // nothing (and says so on the error log).
    void Upgrade(const std::string& upgradeName, bool videoReward);
    static constexpr int TOP_LEVEL = std::numeric_limits<int>::max();
    const std::string& GetLastUpgradeType() const { return m_lastUpgrade; }
    // Forgets the last upgrade when it was `type`.
    void LastUpgradePurchasedForVideo(const std::string& type);

    // Stores the current time as the moment the player left; a stamp later than now (the clock
    // turned back) stays, so time away only ever counts past the latest stamp stored.
    void ResetOfflineTime();
    // The stored stamp as Unix seconds (see StampOf), or nothing when none is stored.
    std::optional<int64_t> GetOfflineTimeStamp() const;

    // The stamp keeps Unix seconds in a 32-bit int, as it always has: modulo 2^32, so that a time
    // after 2038-01-19 03:14:07 UTC wraps to a negative int, and every stamp before then is the
    // same int as ever. It is read against the current time: the time away is the difference of
    // the two modulo 2^32, taken as a signed 32-bit number, which is right for any absence shorter
    // than 68 years, before and after 2038.
    static int32_t StampOf(int64_t unixSeconds);
    static int64_t SecondsSinceStamp(int32_t stamp, int64_t nowSeconds);
    // Measures the time away and, beyond a minute and with no such pop-up showing, shows the
    // offline-earnings pop-up for up to two hours of the earnings upgrade's value per minute. The
    // stamp is not changed: collecting or the next pause does that.
    void CheckOfflineEarnings();
    bool HasOfflineEarnings() const { return m_hasOfflineEarnings; }
    const std::string& GetOfflineEarningsKey() const { return m_offlineEarningsKey; }

    static void SendUpgradeUpgraded(const std::string& upgradeName) { UpgradeUpgraded.Invoke(upgradeName); }

    static void Describe(engine::ComponentType<UpgradeManager>&) {}

private:
    // The application pausing (store the moment) or resuming (check), before the store flushes.
    void CoreEvents_ApplicationPausedHighPriority(bool pause);
    // The application quitting: store the moment, as for a pause.
    void CoreEvents_ApplicationQuitHighPriority();
    int IndexOf(const std::string& upgradeName) const;
    // The stored level of `name`, or the safe level for one that cannot be read (reported).
    static int LoadLevel(const std::string& name, int defaultLevel);
    int LevelOrCurrent(int index, int level) const { return level < 0 ? m_upgradeLevel[static_cast<size_t>(index)] : level; }
    const UpgradeData& Data(int index) const { return *m_upgradeData[static_cast<size_t>(index)]; }

    std::map<std::string, int> m_upgradeIndex;
    std::vector<int> m_upgradeLevel;
    std::vector<std::shared_ptr<UpgradeData>> m_upgradeData;
    bool m_useLocalisedStrings = false;
    int m_nUpgrades = 0;
    std::string m_offlineEarningsKey;
    bool m_initialised = false;
    float m_minTimeAway = 0;
    float m_maxTimeAway = 0;
    bool m_hasOfflineEarnings = false;
    std::string m_lastUpgrade;
};

}  // namespace ZDGameplay
