#include "progression/MathHelper.h"

#include <cmath>
#include <limits>

namespace {

// 2^63 and -2^63 are exact floats; every float at or beyond them is outside the 64-bit range.
constexpr float LONG_RANGE_END = 9223372036854775808.0f;

int64_t HeldToLong(float whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= LONG_RANGE_END) return std::numeric_limits<int64_t>::max();
    if (whole < -LONG_RANGE_END) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(whole);
}

}  // namespace

float MathHelper::MapFloatUnclamped(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float MathHelper::MapFloatClamped(float value, float inMin, float inMax, float outMin, float outMax) {
    float mapped = MapFloatUnclamped(value, inMin, inMax, outMin, outMax);
    if (mapped < outMin) return outMin;
    if (mapped > outMax) return outMax;
    return mapped;
}

int64_t MathHelper::LongPower(int64_t A, uint64_t n) {
    // Unsigned arithmetic wraps around where signed overflow would be undefined; multiplying modulo
    // 2^64 is associative, so squaring gives the same product as n single steps.
    uint64_t result = 1;
    uint64_t base = static_cast<uint64_t>(A);
    for (; n > 0; n >>= 1) {
        if (n & 1) result *= base;
        base *= base;
    }
    return static_cast<int64_t>(result);
}

int64_t MathHelper::RoundToEvenLong(float value) {
    // nearbyint rounds in the current rounding mode, ties to even unless someone changed it.
    return HeldToLong(std::nearbyint(value));
}

int32_t MathHelper::RoundToEvenInt(float value) {
    int64_t rounded = RoundToEvenLong(value);
    if (rounded > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (rounded < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

int64_t MathHelper::TruncateToLong(float value) { return HeldToLong(std::trunc(value)); }

namespace {

// The end of the range an overflowing result lies beyond: its sign is that of the exact result.
template <class Integer>
Integer RangeEnd(bool negative) {
    return negative ? std::numeric_limits<Integer>::min() : std::numeric_limits<Integer>::max();
}

}  // namespace

int64_t MathHelper::SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? RangeEnd<int64_t>(b < 0) : sum;
}

int64_t MathHelper::SaturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? RangeEnd<int64_t>(b > 0) : difference;
}

int64_t MathHelper::SaturatingMultiply(int64_t a, int64_t b) {
    int64_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? RangeEnd<int64_t>((a < 0) != (b < 0)) : product;
}

int32_t MathHelper::SaturatingMultiply(int32_t a, int32_t b) {
    int32_t product = 0;
    return __builtin_mul_overflow(a, b, &product) ? RangeEnd<int32_t>((a < 0) != (b < 0)) : product;
}
