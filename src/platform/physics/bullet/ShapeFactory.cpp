/*
 * Turns collider geometry into Bullet shapes with the scale already worked into their dimensions
 * or vertices. BuildShape picks a builder by kind; mesh data goes through CheckMesh first, because
 * the mesh builders read vertices and indices without checks of their own. The result owns the
 * shape together with the triangle data it may point into, and it must release them in that order.
 */
#include "platform/physics/bullet/ShapeFactory.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/bullet/BulletMath.h"

namespace engine::physics_detail {
namespace {

// Shapes thinner than this are kept at this size so that Bullet's algorithms stay well defined.
constexpr float MIN_EXTENT = 1e-4f;
// Hull margins inflate the shape; kept small so overlaps and rays match the authored mesh.
constexpr float HULL_MARGIN = 0.005f;

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
float Component(const Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }

BuiltShape Box(const ColliderShape& d, const Vector3& scale) {
    // Bullet's box takes half extents: a size of 2 at scale -3 gives 3, the sign dropped.
    Vector3 half = Abs(Vector3::Scale(d.size, scale)) * 0.5f;
    btVector3 h(std::max(half.x, MIN_EXTENT), std::max(half.y, MIN_EXTENT), std::max(half.z, MIN_EXTENT));
    BuiltShape out;
    out.shape = std::make_unique<btBoxShape>(h);
    return out;
}

BuiltShape Sphere(const ColliderShape& d, const Vector3& scale) {
    BuiltShape out;
    out.sphereRadius = std::max(std::fabs(d.radius * scale.x), MIN_EXTENT);
    out.shape = std::make_unique<btSphereShape>(out.sphereRadius);
    // The flag and radius let TriggerPairs compare two spheres by distance alone, without a
    // contact test.
    out.sphere = true;
    return out;
}

BuiltShape Capsule(const ColliderShape& d, const Vector3& scale) {
    int axis = std::clamp(d.axis, 0, 2);
    Vector3 s = Abs(scale);
    // A capsule's cross-section stays round, so the larger of the two scales across the axis sets
    // the radius. For axis 1 these are z and x.
    float across = std::max(Component(s, (axis + 1) % 3), Component(s, (axis + 2) % 3));
    float radius = std::max(std::fabs(d.radius) * across, MIN_EXTENT);
    float height = std::fabs(d.height) * Component(s, axis);
    // Bullet wants the length between the cap centres, not the full height: height 2 with radius
    // 0.5 gives 1. A height below two radii gives 0, which leaves a sphere.
    float cylinder = std::max(height - 2.0f * radius, 0.0f);
    BuiltShape out;
    if (axis == 0)
        out.shape = std::make_unique<btCapsuleShapeX>(radius, cylinder);
    else if (axis == 1)
        out.shape = std::make_unique<btCapsuleShape>(radius, cylinder);
    else
        out.shape = std::make_unique<btCapsuleShapeZ>(radius, cylinder);
    return out;
}

bool CheckMesh(const ColliderShape& d, bool needTriangles, std::string& error) {
    size_t vertexCount = d.vertices ? d.vertices->size() : 0;
    size_t indexCount = d.indices ? d.indices->size() : 0;
    if (vertexCount == 0) {
        error = "the mesh has no vertices";
        return false;
    }
    if (indexCount % 3 != 0) {
        error = "the mesh has " + std::to_string(indexCount) + " triangle indices, not a multiple of 3";
        return false;
    }
    // A hull is made from the vertices alone, so only a triangle mesh must have indices.
    if (needTriangles && indexCount == 0) {
        error = "a non-convex mesh needs triangles";
        return false;
    }
    for (size_t i = 0; i < indexCount; ++i)
        if ((*d.indices)[i] >= vertexCount) {
            error = "triangle index " + std::to_string((*d.indices)[i]) + " (entry " + std::to_string(i) +
                    ") names a missing vertex; the mesh has " + std::to_string(vertexCount);
            return false;
        }
    return true;
}

BuiltShape Hull(const ColliderShape& d, const Vector3& scale) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounding box update, which would otherwise go over the points
    // again for each one added; the single recalculation after the loop is therefore required.
    for (const Vector3& v : *d.vertices) hull->addPoint(ToBt(Vector3::Scale(v, scale)), false);
    hull->recalcLocalAabb();
    hull->setMargin(HULL_MARGIN);
    BuiltShape out;
    out.shape = std::move(hull);
    return out;
}

BuiltShape TriangleMesh(const ColliderShape& d, const Vector3& scale) {
    BuiltShape out;
    out.triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = *d.vertices;
    const auto& idx = *d.indices;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        out.triangles->addTriangle(ToBt(Vector3::Scale(v[idx[i]], scale)), ToBt(Vector3::Scale(v[idx[i + 1]], scale)),
                                   ToBt(Vector3::Scale(v[idx[i + 2]], scale)), false);
    // The shape refers to the triangle data rather than copying it. Moving the result is fine,
    // since only the owning pointers move and the data stays at its address.
    out.shape = std::make_unique<btBvhTriangleMeshShape>(out.triangles.get(), true);
    out.concave = true;
    return out;
}

}  // namespace

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
// Members are assigned in declaration order, so the old shape is released before the old triangle
// data, as in the destructor.
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() {
    // Without this explicit order the members would be destroyed in reverse, triangles first.
    shape.reset();  // the mesh shape points into the triangle data
    triangles.reset();
}

BuiltShape BuildShape(const ColliderShape& desc, const Vector3& scale, bool forceConvex, std::string& error) {
    switch (desc.kind) {
        case ColliderShapeKind::Box: return Box(desc, scale);
        case ColliderShapeKind::Sphere: return Sphere(desc, scale);
        case ColliderShapeKind::Capsule: return Capsule(desc, scale);
        case ColliderShapeKind::Mesh: {
            // The choice also decides the check: a mesh forced convex passes without indices.
            bool convex = desc.convex || forceConvex;
            if (!CheckMesh(desc, !convex, error)) return {};
            return convex ? Hull(desc, scale) : TriangleMesh(desc, scale);
        }
    }
    error = "unknown collider shape";
    return {};
}

}  // namespace engine::physics_detail
