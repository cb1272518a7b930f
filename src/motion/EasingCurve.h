#pragma once

#include <vector>

#include "platform/scene/TypeRegistry.h"

namespace ZDGameplay {

// An easing curve: keys of (time, value) with in and out slopes, evaluated by cubic Hermite
// interpolation between neighbouring keys, like the engine editors' animation curves. Before
// the first key and after the last the curve holds the end value. Configured in templates as
// {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, ...]} with keys in
// increasing time.
class EasingCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inTangent = 0;   // slope arriving at the key
        float outTangent = 0;  // slope leaving the key

        static void Describe(engine::FieldSet<Key>& f) {
            f.Field("time", &Key::time)
                .Field("value", &Key::value)
                .Field("inTangent", &Key::inTangent)
                .Field("outTangent", &Key::outTangent);
        }
    };

    EasingCurve() = default;
    // Keys are sorted by time.
    explicit EasingCurve(std::vector<Key> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static EasingCurve Linear(float time0, float value0, float time1, float value1);
    // Flat at both ends: slow start, fast middle, slow end.
    static EasingCurve EaseInOut(float time0, float value0, float time1, float value1);

    // The value at `time`; 0 for a curve without keys.
    float Evaluate(float time) const;
    const std::vector<Key>& Keys() const { return m_keys; }

    static void Describe(engine::FieldSet<EasingCurve>& f) { f.Field("keys", &EasingCurve::m_keys); }

private:
    std::vector<Key> m_keys;
};

}  // namespace ZDGameplay
