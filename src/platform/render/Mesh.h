#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Vector3.h"
#include "platform/scene/FieldCodec.h"

namespace engine {

// Triangle mesh in object space: positions with unit normals and an index list (three per
// triangle, counter-clockwise seen from outside). Meshes are immutable once built and shared
// between renderers; the GL back-end uploads each one once and keys it by address.
//
// The built-in primitives are centred on the origin and unit sized:
//   "box"       1 x 1 x 1
//   "sphere"    diameter 1
//   "smallsphere"  diameter 1, coarse (80 triangles): for small, numerous objects such as grains,
//                  where a software renderer would spend most of its time on vertices
//   "cylinder"  diameter 1, height 2 along y (flat caps)
//   "capsule"   diameter 1, height 2 along y (half-sphere caps)
//   "plane"     1 x 1 in the xz plane, facing +y
//   "quad"      1 x 1 in the xy plane, facing -z (towards a camera that looks along +z)
class Mesh {
public:
    struct Vertex {
        Vector3 position;
        Vector3 normal;
    };

    Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices);

    const std::string& Name() const { return m_name; }
    const std::vector<Vertex>& Vertices() const { return m_vertices; }
    const std::vector<uint32_t>& Indices() const { return m_indices; }
    size_t TriangleCount() const { return m_indices.size() / 3; }

    // The shared built-in mesh of that name, or nullptr for an unknown name.
    static std::shared_ptr<const Mesh> Builtin(const std::string& name);
    // Names Builtin knows, for error messages.
    static const std::vector<std::string>& BuiltinNames();

    static std::shared_ptr<const Mesh> CreateBox();
    static std::shared_ptr<const Mesh> CreateSphere(int rings = 12, int segments = 16, const std::string& name = "sphere");
    static std::shared_ptr<const Mesh> CreateCylinder(int segments = 20);
    static std::shared_ptr<const Mesh> CreateCapsule(int ringsPerCap = 6, int segments = 16);
    static std::shared_ptr<const Mesh> CreatePlane();
    static std::shared_ptr<const Mesh> CreateQuad();

private:
    std::string m_name;
    std::vector<Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

// A mesh field: the name of a built-in mesh ("sphere"); an unknown name fails naming the known ones.
template <>
struct FieldCodec<std::shared_ptr<const Mesh>> {
    static FieldAssign<std::shared_ptr<const Mesh>> Compile(const nlohmann::json& v, CompileContext& ctx);
};

}  // namespace engine
