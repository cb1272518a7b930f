#pragma once

#include <cstdint>

namespace ZDGameplay {

// The arithmetic the counting widgets share: each step moves the number shown a part of the way
// to the target, so that a change is seen counting rather than jumping.
class CountingSteps {
public:
    // The next whole number shown: (target - shown) / speed truncated toward zero, but at least one
    // toward the target. 0 to 100 at speed 4 shows 25, 43, 57, ... 99, 100.
    static int64_t Next(int64_t shown, int64_t target, int speed);
    // The next fill of a bar: the target at once when it is near or below the shown fill (within
    // `minimumStep`), else a 1/speed of the way but at least `minimumStep`. Bars rise in steps and
    // fall at once.
    static float NextFill(float shown, float target, int speed, float minimumStep);
    // Equal within the smallest float tolerance (relative for large numbers).
    static bool Approximately(float a, float b);
};

}  // namespace ZDGameplay
