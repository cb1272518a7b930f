#include "core/Stats/UseStatsManager.h"

#include <limits>

#include "core/EmbededVersion.h"
#include "core/Events/CoreEvents.h"
#include "core/SaveData/SaveDataManager.h"
#include "core/SaveData/StoreTypeError.h"
#include "core/Utils/TimeUtils.h"

namespace ZDCore::Stats {

namespace {

// Times from a clock that was set far off must not overflow: the sums stop at the range's ends.
int64_t SaturatingSum(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

int64_t SaturatingDifference(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b > 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

UseStatsManager::Clock UseStatsManager::DefaultClock() { return &Utils::TimeUtils::GetEpochTimeMills; }

// The clock is read in the body because m_sessionStartTime is declared before m_clock: its own
// initialiser would run before m_clock is set.
UseStatsManager::UseStatsManager(Clock clock) : m_clock(std::move(clock)) { m_sessionStartTime = m_clock(); }

// A counter whose stored value cannot be read counts again from 0: statistics are not progress.
void UseStatsManager::IncrementInt(const char* key) {
    int count = 0;
    try {
        count = m_store->GetInt(key, "", 0);
    } catch (const SaveData::StoreTypeError& e) {
        m_store->ReportUnreadable(e);
    }
    // At the int maximum the count stays put, since adding 1 would overflow.
    m_store->SetInt(key, "", count < std::numeric_limits<int>::max() ? count + 1 : count);
}

std::string UseStatsManager::ReadString(const char* key) const {
    try {
        return m_store->GetString(key, "", "");
    } catch (const SaveData::StoreTypeError& e) {
        m_store->ReportUnreadable(e);
        return "";
    }
}

void UseStatsManager::Initialise(std::shared_ptr<SaveData::SaveDataManager> store) {
    m_store = std::move(store);
    if (!m_store) return;
    const std::string version = EmbededVersion::Version;
    if (m_store->GetLong(KEY_INSTALL_TIME, "", 0) == 0) m_store->SetLong(KEY_INSTALL_TIME, "", m_clock());
    IncrementInt(KEY_BOOT_COUNT);
    IncrementInt(KEY_BOOT_COUNT_THIS_VERSION);
    // A stored version that differs is an update: this version's counts start again. A fresh
    // install has no stored version; its first boot already counts for this version.
    std::string current = ReadString(KEY_CURRENT_INSTALL_VERSION);
    if (current != version) {
        if (!current.empty()) {
            m_store->SetInt(KEY_SESSION_COUNT_THIS_VERSION, "", 0);
            // The boot counted above is cleared too: a count of 7 goes to 8, then to 0, and the
            // next boot makes it 1.
            m_store->SetInt(KEY_BOOT_COUNT_THIS_VERSION, "", 0);
        }
        m_store->SetString(KEY_CURRENT_INSTALL_VERSION, "", version);
    }
    if (ReadString(KEY_ORIGINAL_INSTALL_VERSION).empty())
        m_store->SetString(KEY_ORIGINAL_INSTALL_VERSION, "", version);
}

void UseStatsManager::HandlePause(bool pause) {
    if (!m_store) return;
    int64_t now = m_clock();
    if (pause) {
        m_store->SetLong(KEY_SESSION_FINISHED_TIME_STAMP, "", now);
        int64_t accumulated = m_store->GetLong(KEY_ACCUMULATIVE_SESSION_TIME, "", 0);
        m_store->SetLong(KEY_ACCUMULATIVE_SESSION_TIME, "", SaturatingSum(accumulated, SaturatingDifference(now, m_sessionStartTime)));
        return;
    }
    IncrementInt(KEY_SESSION_COUNT);
    IncrementInt(KEY_SESSION_COUNT_THIS_VERSION);
    m_sessionStartTime = now;
}

void UseStatsManager::RecordPlay() {
    ++m_gamesPlayedThisBoot;
    if (m_store) IncrementInt(KEY_TOTAL_NUMBER_OF_PLAYS);
    Events::CoreEvents::SendNewPlayRecordedEvent();
}

}  // namespace ZDCore::Stats
