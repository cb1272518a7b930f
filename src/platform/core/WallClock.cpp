/*
 * Gives epoch milliseconds either straight from the system clock or, once pinned, as a set time
 * plus the frame seconds summed since. Set restarts that sum, OnFrame feeds it, and Advance pins
 * the clock anew at its current reading plus the shift.
 */
#include "platform/core/WallClock.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {

int64_t WallClock::SystemMills() {
    // system_clock counts from the Unix epoch in UTC; duration_cast truncates toward zero.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int64_t WallClock::EpochMills() const {
    if (!m_set) return SystemMills();
    // Held at the end of the range: frames alone cannot run a pinned clock past it.
    double sinceSet = std::floor(m_secondsSinceSet * 1000.0);
    // Compared as doubles before the cast, since a sum too large for int64_t must not be
    // converted. Set to 1000 and run for 0.0166 s, the clock reads 1000 + 16 = 1016.
    double room = static_cast<double>(MAX_MILLS - m_setMills);
    return sinceSet >= room ? MAX_MILLS : m_setMills + static_cast<int64_t>(sinceSet);
}

void WallClock::Set(int64_t epochMills) {
    if (epochMills < MIN_MILLS || epochMills > MAX_MILLS)
        throw std::out_of_range("the clock cannot be set to " + std::to_string(epochMills) +
                                " ms since 1970: it takes " + std::to_string(MIN_MILLS) + " to " +
                                std::to_string(MAX_MILLS) + " (1970-01-01 to 9999-12-31 UTC)");
    m_set = true;
    m_setMills = epochMills;
    m_secondsSinceSet = 0;
}

void WallClock::Advance(int64_t mills) {
    int64_t now = EpochMills();
    int64_t moved = 0;
    // The built-in catches a sum beyond 64 bits, which the range test alone could not.
    if (__builtin_add_overflow(now, mills, &moved) || moved < MIN_MILLS || moved > MAX_MILLS)
        throw std::out_of_range("the clock cannot be moved by " + std::to_string(mills) + " ms from " +
                                std::to_string(now) + " ms since 1970: it takes " + std::to_string(MIN_MILLS) +
                                " to " + std::to_string(MAX_MILLS) + " (1970-01-01 to 9999-12-31 UTC)");
    Set(moved);
}

void WallClock::OnFrame(double realSeconds) {
    if (m_set && realSeconds > 0) m_secondsSinceSet += realSeconds;
}

}  // namespace engine
