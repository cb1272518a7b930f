/*
 * Evaluates a piecewise cubic curve over keys in time order. The constructor sorts the keys, both
 * factories build two-key curves through it, and Evaluate relies on that order to find the segment
 * around a time by binary search.
 */
#include "motion/EasingCurve.h"

#include <algorithm>

namespace ZDGameplay {

EasingCurve::EasingCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {
    std::stable_sort(m_keys.begin(), m_keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

EasingCurve EasingCurve::Linear(float time0, float value0, float time1, float value1) {
    float slope = time1 != time0 ? (value1 - value0) / (time1 - time0) : 0.0f;
    return EasingCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

EasingCurve EasingCurve::EaseInOut(float time0, float value0, float time1, float value1) {
    return EasingCurve({{time0, value0, 0, 0}, {time1, value1, 0, 0}});
}

float EasingCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    if (time <= m_keys.front().time) return m_keys.front().value;
    // Past these two returns the time lies strictly between the first and last keys, so the search
    // below finds a key on either side.
    if (time >= m_keys.back().time) return m_keys.back().value;
    // First key after `time`; the segment is [next - 1, next].
    auto next = std::upper_bound(m_keys.begin(), m_keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    float s = (time - a.time) / span;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span rescales them to s. EaseInOut(0, 0, 1, 1) at
    // 0.25 gives 0.15625.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace ZDGameplay
