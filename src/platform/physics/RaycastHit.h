#pragma once

#include "platform/math/Vector3.h"
#include "platform/scene/Ref.h"

namespace engine {

class Collider;

// The nearest collider a ray met.
struct RaycastHit {
    Vector3 point;         // world point where the ray met the collider's surface
    Vector3 normal;        // unit surface normal there, in world space
    float distance = 0;    // world units from the ray's origin to `point`
    Ref<Collider> collider;
};

}  // namespace engine
