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
    // The system clock's milliseconds since the epoch, truncated toward zero.
    static int64_t SystemMills();

    int64_t EpochMills() const;
    bool IsSet() const { return m_set; }

    // Pins the clock to `epochMills`.
    void Set(int64_t epochMills);
    // Moves the clock by `mills` (negative: back); an unpinned clock is pinned at the system time
    // first.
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
