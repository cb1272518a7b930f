#pragma once

// Builds Bullet shapes from collider geometry. Private to the physics back-end.

#include <memory>
#include <string>

#include "platform/physics/ColliderShape.h"

class btCollisionShape;
class btTriangleMesh;

namespace engine::physics_detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;  // centred on the collider's centre; empty on error
    std::unique_ptr<btTriangleMesh> triangles;  // the data a non-convex mesh shape points into
    bool sphere = false;        // the shape is a sphere of `sphereRadius` (fast overlap tests)
    float sphereRadius = 0;
    bool concave = false;       // a non-convex triangle mesh

    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();
};

// The shape of `desc` scaled by the object's lossy `scale` (absolute values are used). A
// non-convex mesh becomes its convex hull when `forceConvex` is set. Bad mesh data leaves the
// shape empty and describes the fault in `error`.
BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale, bool forceConvex, std::string& error);

}  // namespace engine::physics_detail
