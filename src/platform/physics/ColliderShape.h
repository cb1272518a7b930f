#pragma once

#include <cstdint>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

enum class ColliderShapeKind { Box, Sphere, Capsule, Mesh };

// The geometry of a collider in its object's local space, before the object's scale: what the
// physics back-end builds its shape from. Filled by each collider type.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vector3 center;                 // offset from the object's origin, local units
    Vector3 size{1, 1, 1};          // box: full edge lengths
    float radius = 0.5f;            // sphere, capsule
    float height = 2.0f;            // capsule: end to end, caps included
    int axis = 1;                   // capsule: 0 x, 1 y, 2 z
    const std::vector<Vector3>* vertices = nullptr;   // mesh
    const std::vector<uint32_t>* indices = nullptr;   // mesh: three per triangle
    bool convex = false;            // mesh: use the convex hull of the vertices
};

}  // namespace engine
