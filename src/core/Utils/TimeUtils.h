#pragma once

#include <cstdint>

namespace ZDCore::Utils {

// Epoch time stamps (UTC since 1970-01-01 00:00:00) for the offline-earnings stamp and the usage
// statistics.
class TimeUtils {
public:
    // Milliseconds, truncated toward zero.
    static int64_t GetEpochTimeMills();
    // GetEpochTimeMills() / 1000, truncated toward zero.
    static int64_t GetEpochTimeSeconds();
};

}  // namespace ZDCore::Utils
