/*
 * Wraps std::chrono::steady_clock in plain double seconds; only the difference between two
 * readings of Seconds has a meaning.
 */
#include "platform/core/SteadyClock.h"

#include <chrono>
#include <thread>

namespace engine {

double SteadyClock::Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void SteadyClock::Sleep(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

}  // namespace engine
