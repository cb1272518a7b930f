#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace ZDCore::SaveData {
class SaveDataManager;
}

namespace ZDCore::Stats {

// Usage statistics kept in the store bucket "BUCKET_USE_STATS": install time, boot and session
// counts (overall and for this version), the time the last session finished and the accumulated
// session time (milliseconds), and the current and original install versions.
//
// Bootstrap creates it (the session starts then), calls Initialise once with the store, and
// forwards every pause and resume to HandlePause. A session is a period that begins at a resume;
// the period from a cold start is counted as a boot. Main thread only.
class UseStatsManager {
public:
    // Epoch milliseconds; tests pass their own clock.
    using Clock = std::function<int64_t()>;

    static constexpr const char* KEY_SESSION_COUNT = "stats_session_count";
    static constexpr const char* KEY_BOOT_COUNT = "stats_boot_count";
    static constexpr const char* KEY_INSTALL_TIME = "stats_install_time";
    static constexpr const char* KEY_SESSION_COUNT_THIS_VERSION = "stats_session_count_this_version";
    static constexpr const char* KEY_BOOT_COUNT_THIS_VERSION = "stats_boot_count_this_version";
    static constexpr const char* KEY_SESSION_FINISHED_TIME_STAMP = "stats_session_finished_time_stamp";
    static constexpr const char* KEY_ACCUMULATIVE_SESSION_TIME = "accumulative_session_time";
    static constexpr const char* KEY_TOTAL_NUMBER_OF_PLAYS = "total_number_of_plays";
    static constexpr const char* KEY_CURRENT_INSTALL_VERSION = "current_install_version";
    static constexpr const char* KEY_ORIGINAL_INSTALL_VERSION = "original_install_version";

    // The session starts now (by `clock`).
    explicit UseStatsManager(Clock clock = DefaultClock());

    // The boot: stamps the install time on the first boot, counts the boot, and notices a new
    // version (counts for this version back to 0). The values stay in memory until the store's
    // next flush point.
    void Initialise(std::shared_ptr<SaveData::SaveDataManager> store);

    // Pause: stamps the session's end and adds its length to the accumulated time. Resume: counts
    // a session and starts it now. Does nothing before Initialise.
    void HandlePause(bool pause);

    // Counts one play ("total_number_of_plays") and raises CoreEvents::newPlayRecorded. Nothing
    // in the game calls it.
    void RecordPlay();

    int64_t GetSessionStartTime() const { return m_sessionStartTime; }
    int GetGamesPlayedThisBoot() const { return m_gamesPlayedThisBoot; }

    static Clock DefaultClock();

private:
    void IncrementInt(const char* key);
    // The stored string, or "" when the stored value is not one (reported by the store).
    std::string ReadString(const char* key) const;

    int m_gamesPlayedThisBoot = 0;
    int64_t m_sessionStartTime = 0;
    Clock m_clock;
    std::shared_ptr<SaveData::SaveDataManager> m_store;
};

}  // namespace ZDCore::Stats
