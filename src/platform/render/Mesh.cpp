#include "platform/render/Mesh.h"

#include <cmath>
#include <map>
#include <stdexcept>

namespace engine {

namespace {

constexpr float PI = 3.14159265358979323846f;

// Collects vertices and triangles; every triangle is wound so that it faces the way its
// vertices' normals point, which keeps the winding rule in one place.
class MeshBuilder {
public:
    uint32_t AddVertex(Vector3 position, Vector3 normal) {
        m_vertices.push_back({position, normal.Normalized()});
        return static_cast<uint32_t>(m_vertices.size() - 1);
    }
    void AddTriangle(uint32_t a, uint32_t b, uint32_t c) {
        const Vector3& pa = m_vertices[a].position;
        Vector3 face = Vector3::Cross(m_vertices[b].position - pa, m_vertices[c].position - pa);
        if (face.SqrMagnitude() < 1e-14f) return;  // degenerate (a pole of a sphere)
        Vector3 outward = m_vertices[a].normal + m_vertices[b].normal + m_vertices[c].normal;
        if (Vector3::Dot(face, outward) < 0) std::swap(b, c);
        m_indices.insert(m_indices.end(), {a, b, c});
    }
    void AddQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
        AddTriangle(a, b, c);
        AddTriangle(a, c, d);
    }
    size_t VertexCount() const { return m_vertices.size(); }
    std::shared_ptr<const Mesh> Build(std::string name) {
        return std::make_shared<const Mesh>(std::move(name), std::move(m_vertices), std::move(m_indices));
    }

private:
    std::vector<Mesh::Vertex> m_vertices;
    std::vector<uint32_t> m_indices;
};

// A point of a profile revolved about the y axis: distance from the axis, height, and the
// profile's outward normal in the (radial, y) plane.
struct ProfilePoint {
    float radius;
    float y;
    float normalRadial;
    float normalY;
};

// Revolves the profile (bottom to top) about y with `segments` steps; the seam repeats its
// vertices so every ring is closed.
void Revolve(MeshBuilder& b, const std::vector<ProfilePoint>& profile, int segments) {
    uint32_t first = static_cast<uint32_t>(b.VertexCount());
    const uint32_t columns = static_cast<uint32_t>(segments + 1);
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
            float c = std::cos(angle), sn = std::sin(angle);
            b.AddVertex({p.radius * c, p.y, p.radius * sn}, {p.normalRadial * c, p.normalY, p.normalRadial * sn});
        }
    for (uint32_t ring = 0; ring + 1 < profile.size(); ++ring)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            uint32_t a = first + ring * columns + s;
            uint32_t c = a + columns;
            b.AddQuad(a, a + 1, c + 1, c);
        }
}

// Quarter-circle arc of a sphere cap: from the equator (t = 0) to the pole (t = 1), `rings`
// steps, centred at height `centreY`, going up (sign +1) or down (sign -1).
std::vector<ProfilePoint> CapArc(float radius, float centreY, float sign, int rings) {
    std::vector<ProfilePoint> arc;
    for (int i = 0; i <= rings; ++i) {
        float a = 0.5f * PI * static_cast<float>(i) / static_cast<float>(rings);
        arc.push_back({radius * std::cos(a), centreY + sign * radius * std::sin(a), std::cos(a), sign * std::sin(a)});
    }
    return arc;
}

void AddDisc(MeshBuilder& b, float radius, float y, float normalY, int segments) {
    uint32_t centre = b.AddVertex({0, y, 0}, {0, normalY, 0});
    uint32_t first = static_cast<uint32_t>(b.VertexCount());
    for (int s = 0; s <= segments; ++s) {
        float angle = 2.0f * PI * static_cast<float>(s) / static_cast<float>(segments);
        b.AddVertex({radius * std::cos(angle), y, radius * std::sin(angle)}, {0, normalY, 0});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) b.AddTriangle(centre, first + s, first + s + 1);
}

// A unit square spanned by u and v, facing `normal`, its centre `offset` out along the normal.
void AddFace(MeshBuilder& b, Vector3 normal, Vector3 u, Vector3 v, float offset) {
    Vector3 c = normal * offset;
    uint32_t i0 = b.AddVertex(c - u * 0.5f - v * 0.5f, normal);
    uint32_t i1 = b.AddVertex(c + u * 0.5f - v * 0.5f, normal);
    uint32_t i2 = b.AddVertex(c + u * 0.5f + v * 0.5f, normal);
    uint32_t i3 = b.AddVertex(c - u * 0.5f + v * 0.5f, normal);
    b.AddQuad(i0, i1, i2, i3);
}

}  // namespace

Mesh::Mesh(std::string name, std::vector<Vertex> vertices, std::vector<uint32_t> indices)
    : m_name(std::move(name)), m_vertices(std::move(vertices)), m_indices(std::move(indices)) {
    if (m_indices.size() % 3 != 0) throw std::invalid_argument("mesh '" + m_name + "': index count is not a multiple of 3");
    for (uint32_t i : m_indices)
        if (i >= m_vertices.size()) throw std::invalid_argument("mesh '" + m_name + "': index out of range");
}

std::shared_ptr<const Mesh> Mesh::CreateBox() {
    MeshBuilder b;
    AddFace(b, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f);
    AddFace(b, {-1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0.5f);
    AddFace(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f);
    AddFace(b, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}, 0.5f);
    AddFace(b, {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
    AddFace(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.5f);
    return b.Build("box");
}

std::shared_ptr<const Mesh> Mesh::CreateSphere(int rings, int segments, const std::string& name) {
    MeshBuilder b;
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        float a = -0.5f * PI + PI * static_cast<float>(i) / static_cast<float>(rings);
        profile.push_back({0.5f * std::cos(a), 0.5f * std::sin(a), std::cos(a), std::sin(a)});
    }
    Revolve(b, profile, segments);
    return b.Build(name);
}

std::shared_ptr<const Mesh> Mesh::CreateCylinder(int segments) {
    MeshBuilder b;
    Revolve(b, {{0.5f, -1.0f, 1, 0}, {0.5f, 1.0f, 1, 0}}, segments);
    AddDisc(b, 0.5f, 1.0f, 1.0f, segments);
    AddDisc(b, 0.5f, -1.0f, -1.0f, segments);
    return b.Build("cylinder");
}

std::shared_ptr<const Mesh> Mesh::CreateCapsule(int ringsPerCap, int segments) {
    MeshBuilder b;
    // Bottom pole up to the bottom equator, then the top equator up to the top pole; the quads
    // between the two equators form the straight part.
    std::vector<ProfilePoint> bottom = CapArc(0.5f, -0.5f, -1.0f, ringsPerCap);
    std::vector<ProfilePoint> profile(bottom.rbegin(), bottom.rend());
    for (const ProfilePoint& p : CapArc(0.5f, 0.5f, 1.0f, ringsPerCap)) profile.push_back(p);
    Revolve(b, profile, segments);
    return b.Build("capsule");
}

std::shared_ptr<const Mesh> Mesh::CreatePlane() {
    MeshBuilder b;
    AddFace(b, {0, 1, 0}, {1, 0, 0}, {0, 0, 1}, 0.0f);
    return b.Build("plane");
}

std::shared_ptr<const Mesh> Mesh::CreateQuad() {
    MeshBuilder b;
    AddFace(b, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, 0.0f);
    return b.Build("quad");
}

const std::vector<std::string>& Mesh::BuiltinNames() {
    static const std::vector<std::string> names{"box", "sphere", "smallsphere", "cylinder", "capsule", "plane", "quad"};
    return names;
}

std::shared_ptr<const Mesh> Mesh::Builtin(const std::string& name) {
    // Built once, on first use; meshes are immutable, so sharing them across Worlds is safe.
    static const std::map<std::string, std::shared_ptr<const Mesh>> builtins{
        {"box", CreateBox()},         {"sphere", CreateSphere()}, {"smallsphere", CreateSphere(6, 8, "smallsphere")},
        {"cylinder", CreateCylinder()}, {"capsule", CreateCapsule()}, {"plane", CreatePlane()},
        {"quad", CreateQuad()},
    };
    auto it = builtins.find(name);
    return it == builtins.end() ? nullptr : it->second;
}

FieldAssign<std::shared_ptr<const Mesh>> FieldCodec<std::shared_ptr<const Mesh>>::Compile(const nlohmann::json& v,
                                                                                         CompileContext& ctx) {
    if (v.is_null()) return detail::AssignConstant(std::shared_ptr<const Mesh>());
    if (!v.is_string()) ctx.Fail("expected the name of a mesh, got " + v.dump());
    auto mesh = Mesh::Builtin(v.get<std::string>());
    if (!mesh) {
        std::string names;
        for (const auto& n : Mesh::BuiltinNames()) names += (names.empty() ? "" : ", ") + n;
        ctx.Fail("unknown mesh '" + v.get<std::string>() + "' (one of " + names + ")");
    }
    return detail::AssignConstant(mesh);
}

}  // namespace engine
