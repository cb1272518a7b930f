#pragma once

#include <cstdint>

// Small numeric utilities for any part of the game.
class MathHelper {
public:
    // (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin.
    static float MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax);
    // MapFloatUnclamped, then held within outMin..outMax (below outMin gives outMin, else above
    // outMax gives outMax).
    static float MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax);
    // A multiplied into 1 exactly n times (n = 0 gives 1), wrapping around on 64-bit overflow.
    static int64_t LongPower(int64_t A, uint64_t n);

    // Rounding to the nearest integer with halves going to the even neighbour (2.5 -> 2, 3.5 -> 4),
    // the rounding of the upgrade costs and the offline earnings. Values beyond the range, and NaN,
    // are held at the range's ends (NaN gives 0) instead of being undefined.
    static int64_t RoundToEvenLong(float value);
    static int32_t RoundToEvenInt(float value);
    // Truncation toward zero, held at the 64-bit range's ends the same way.
    static int64_t TruncateToLong(float value);

    // Sums, differences and products of amounts (coins, costs, earnings) that stop at the ends
    // of their range instead of overflowing.
    static int64_t SaturatingAdd(int64_t a, int64_t b);
    static int64_t SaturatingSubtract(int64_t a, int64_t b);
    static int64_t SaturatingMultiply(int64_t a, int64_t b);
    static int32_t SaturatingMultiply(int32_t a, int32_t b);
};
