#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A half-line in world space. The direction is kept at unit length (the zero vector stays zero,
// and a ray with it hits nothing).
struct Ray {
    Vector3 origin;
    Vector3 direction;

    Ray() = default;
    Ray(const Vector3& origin_, const Vector3& direction_) : origin(origin_), direction(direction_.Normalized()) {}

    // The point `distance` world units along the ray.
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
