#pragma once

namespace engine {

// The monotonic clock a frame loop paces itself by: seconds from an arbitrary start, never set
// back by a change of the system time.
class SteadyClock {
public:
    static double Seconds();
    // Sleeps for about `seconds` (nothing at 0 or less).
    static void Sleep(double seconds);
};

}  // namespace engine
