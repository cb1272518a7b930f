/*
 * Computes the next displayed value from its arguments alone; callers keep the state and call
 * again until the target is reached.
 */
#include "ui/CountingSteps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ZDGameplay {

int64_t CountingSteps::Next(int64_t shown, int64_t target, int speed) {
    if (shown == target) return shown;
    // The distance in unsigned arithmetic: it can exceed the signed range between the extremes.
    bool up = target > shown;
    uint64_t distance = up ? static_cast<uint64_t>(target) - static_cast<uint64_t>(shown)
                           : static_cast<uint64_t>(shown) - static_cast<uint64_t>(target);
    // From 0 to 10 at speed 4 this shows 2, 4, 5, 6, 7, 8, 9, 10. A speed below 1 counts as 1 and
    // arrives in one step.
    uint64_t step = distance / static_cast<uint64_t>(speed > 0 ? speed : 1);
    // Otherwise a distance smaller than the speed would never close.
    if (step == 0) step = 1;
    return static_cast<int64_t>(up ? static_cast<uint64_t>(shown) + step : static_cast<uint64_t>(shown) - step);
}

float CountingSteps::NextFill(float shown, float target, int speed, float minimumStep) {
    if (Approximately(shown, target) || target - shown < minimumStep) return target;
    // Unlike Next, this does not check the speed, so callers must pass at least 1.
    float step = (target - shown) / static_cast<float>(speed);
    return shown + std::max(step, minimumStep);
}

bool CountingSteps::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    // Below a magnitude of about 0.95 the fixed floor, roughly 9.5e-7, is the larger tolerance, so
    // values near zero can still match.
    return std::fabs(b - a) < std::max(1e-6f * scale, std::numeric_limits<float>::epsilon() * 8);
}

}  // namespace ZDGameplay
