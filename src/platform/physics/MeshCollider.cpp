/*
 * Holds a triangle mesh and hands it to the physics as a ColliderShape; both setters end in
 * ShapeChanged so that the new mesh or mode is picked up.
 */
#include "platform/physics/MeshCollider.h"

#include <utility>

namespace engine {

void MeshCollider::SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles) {
    m_vertices = std::move(vertices);
    m_triangles = std::move(triangles);
    ShapeChanged();
}

void MeshCollider::SetConvex(bool convex) {
    m_convex = convex;
    ShapeChanged();
}

ColliderShape MeshCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Mesh;
    s.center = m_center;
    // Borrowed, not copied: the shape must not outlive this collider.
    s.vertices = &m_vertices;
    s.indices = &m_triangles;
    s.convex = m_convex;
    return s;
}

void MeshCollider::Describe(ComponentType<MeshCollider>& t) {
    DescribeCollider(t);
    t.Field("m_vertices", &MeshCollider::m_vertices)
        .Field("m_triangles", &MeshCollider::m_triangles)
        .Field("m_convex", &MeshCollider::m_convex);
}

}  // namespace engine
