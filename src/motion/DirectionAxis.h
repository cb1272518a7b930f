#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Transform.h"

namespace ZDGameplay {

// The world direction of one of an object's own axes, chosen by the DirectionVector numbering the
// spline placer and the pattern movement share: 0 up, 1 down, 2 forward, 3 backward, 4 left (the
// negated right axis), 5 right; any other value the zero vector.
class DirectionAxis {
public:
    static engine::Vector3 Of(const engine::Transform& transform, int direction) {
        switch (direction) {
            case 0: return transform.Up();
            case 1: return -transform.Up();
            case 2: return transform.Forward();
            case 3: return -transform.Forward();
            case 4: return -transform.Right();
            case 5: return transform.Right();
            default: return engine::Vector3::Zero();
        }
    }
};

}  // namespace ZDGameplay
