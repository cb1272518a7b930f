/*
 * Yields epoch milliseconds from one of two sources: the system clock, or a pinned start plus the
 * frame time gathered by OnFrame.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>

namespace engine {

int64_t WallClock::SystemMills() {
    // system_clock counts from the Unix epoch in UTC; duration_cast truncates toward zero.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int64_t WallClock::EpochMills() const {
    if (!m_set) return SystemMills();
    // Rounds the sum, not each frame: two frames of 0.0166 s give 33 ms, not 16 + 16.
    return m_setMills + static_cast<int64_t>(std::floor(m_secondsSinceSet * 1000.0));
}

void WallClock::Set(int64_t epochMills) {
    m_set = true;
    m_setMills = epochMills;
    m_secondsSinceSet = 0;
}

// EpochMills is read before Set clears the gathered frame time.
void WallClock::Advance(int64_t mills) { Set(EpochMills() + mills); }

void WallClock::OnFrame(double realSeconds) {
    if (m_set && realSeconds > 0) m_secondsSinceSet += realSeconds;
}

}  // namespace engine
