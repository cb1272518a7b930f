#pragma once

#include <cstdint>

namespace engine {

// The wall clock behind epoch time stamps (the offline-earnings stamp, the usage statistics):
// milliseconds since 1970-01-01 00:00:00 UTC.
//
// It reads the system clock until Set pins it to a given time. From then on it moves only with
// the frames (each frame's real seconds, as the World's Time receives them) and with Advance, so a
// headless run that sets it is repeatable and a test can be away for hours without waiting.
// Setting it earlier than before moves it back (a clock turned back by the user). Owned by the
// World's Time; main thread only.
class WallClock {
public:
    // The times the clock may be set to: 1970-01-01 00:00:00.000 to 9999-12-31 23:59:59.999 UTC.
    // Far beyond any time a game is played, and far enough inside the 64-bit range that the
    // stamps and differences taken from it cannot overflow.
    static constexpr int64_t MIN_MILLS = 0;
    static constexpr int64_t MAX_MILLS = 253'402'300'799'999;

    // The system clock's milliseconds since the epoch, truncated toward zero.
    static int64_t SystemMills();

    int64_t EpochMills() const;
    bool IsSet() const { return m_set; }

    // Pins the clock to `epochMills`. Throws std::out_of_range naming the value and the range
    // when it lies outside MIN_MILLS..MAX_MILLS (the clock is left as it was).
    void Set(int64_t epochMills);
    // Moves the clock by `mills` (negative: back); an unpinned clock is pinned at the system time
    // first. Throws std::out_of_range, changing nothing, when that would leave the range.
    void Advance(int64_t mills);
    // Reads the system clock again.
    void FollowSystemClock() { m_set = false; }

    // Called by Time at the start of each frame with the frame's real seconds.
    void OnFrame(double realSeconds);

private:
    bool m_set = false;
    int64_t m_setMills = 0;
    // Frame time since Set, kept apart so that sixtieths of a second add up without drift.
    double m_secondsSinceSet = 0;
};

}  // namespace engine
