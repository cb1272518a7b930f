#pragma once

#include <cstdint>

namespace ZDCore::Utils {

// Epoch time stamps (UTC since 1970-01-01 00:00:00) for the offline-earnings stamp and the usage
// statistics, read from the current World's wall clock (engine::WallClock: the system clock unless
// a test or the headless runner's --clock-ms has set it), or from the system clock without a World.
class TimeUtils {
public:
    // Milliseconds, truncated toward zero.
    static int64_t GetEpochTimeMills();
    // GetEpochTimeMills() / 1000, truncated toward zero.
    static int64_t GetEpochTimeSeconds();
};

}  // namespace ZDCore::Utils
