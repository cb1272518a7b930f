#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/Collider.h"

namespace engine {

// A triangle mesh in the object's local space (scaled by the object's scale), offset by Center().
// Convex: the convex hull of the vertices, usable on moving bodies. Non-convex: the triangles as
// they are, for static scenery; a non-convex mesh on a body acts as its convex hull (a warning
// says so). A mesh with no vertices, or with triangle indices that are not whole triangles or
// name missing vertices, is reported as an error naming the object and takes no part in physics.
class MeshCollider final : public Collider {
public:
    const std::vector<Vector3>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Triangles() const { return m_triangles; }
    // Replaces the mesh; `triangles` holds three vertex indices per triangle (may be empty for a
    // convex hull).
    void SetMesh(std::vector<Vector3> vertices, std::vector<uint32_t> triangles);
    bool Convex() const { return m_convex; }
    void SetConvex(bool convex);
    ColliderShape Shape() const override;

    static void Describe(ComponentType<MeshCollider>& t);

private:
    std::vector<Vector3> m_vertices;
    std::vector<uint32_t> m_triangles;
    bool m_convex = false;
};

}  // namespace engine
