#include "core/Utils/TimeUtils.h"

#include <chrono>

namespace ZDCore::Utils {

int64_t TimeUtils::GetEpochTimeMills() {
    // system_clock counts from the Unix epoch in UTC; duration_cast truncates toward zero.
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

int64_t TimeUtils::GetEpochTimeSeconds() { return GetEpochTimeMills() / 1000; }

}  // namespace ZDCore::Utils
