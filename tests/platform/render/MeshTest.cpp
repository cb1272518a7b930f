// Built-in meshes: closed where they should be, outward-facing, unit sized, unit normals.
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include "support/CasePrinting.h"

namespace engine {
namespace {

// Checks the built-in meshes by measuring their geometry instead of comparing stored vertex lists.
// Bounds gives the extent and IsClosed tests the surface for gaps, and a table of primitives feeds
// both, together with a test of winding against normals. The remaining tests cover single facts:
// facing, triangle counts, lookup by name and refused indices.
struct Extent {
    Vector3 min, max;
};

Extent Bounds(const Mesh& mesh) {
    // Starts inside out, so the first vertex replaces both corners. A mesh without vertices would
    // keep min above max.
    Extent e{{1e9f, 1e9f, 1e9f}, {-1e9f, -1e9f, -1e9f}};
    for (const auto& v : mesh.Vertices()) {
        e.min = {std::min(e.min.x, v.position.x), std::min(e.min.y, v.position.y), std::min(e.min.z, v.position.z)};
        e.max = {std::max(e.max.x, v.position.x), std::max(e.max.y, v.position.y), std::max(e.max.z, v.position.z)};
    }
    return e;
}

// Every edge of a closed surface is used by exactly two triangles, once in each direction.
// Vertices are welded by position first, since seams and face corners repeat positions.
bool IsClosed(const Mesh& mesh) {
    // Rounds to a grid of 0.0001, so 0.5 becomes 5000 and copies of a corner that differ only by
    // float noise get the same key.
    auto key = [](const Vector3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    std::map<std::tuple<long, long, long>, int> weld;
    std::vector<int> id;
    // The first vertex at a position gets the next free number, the current size of the map. Later
    // ones find the existing entry and reuse its number. The list runs parallel to the vertices.
    for (const auto& v : mesh.Vertices()) id.push_back(weld.try_emplace(key(v.position), static_cast<int>(weld.size())).first->second);
    std::map<std::pair<int, int>, int> directed;
    const auto& idx = mesh.Indices();
    // Triangle 0 1 2 counts the edges 0 to 1, 1 to 2 and 2 to 0. A neighbour across the first edge
    // must then contribute 1 to 0.
    for (size_t t = 0; t < idx.size(); t += 3)
        for (size_t k = 0; k < 3; ++k) ++directed[{id[idx[t + k]], id[idx[t + (k + 1) % 3]]}];
    for (const auto& [edge, count] : directed) {
        // A count of two means that two triangles run along the edge in the same direction, as
        // when one of them is wound the wrong way round.
        if (count != 1) return false;
        auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != 1) return false;
    }
    return true;
}

// The name serves both as the lookup key and as the test's suffix, so it must be spelt exactly as
// the mesh is and hold only characters that gtest allows.
struct PrimitiveCase {
    const char* name;
    Vector3 min, max;
    bool closed;
};
using testsupport::PrintTo;  // rows print their name in listings

class BuiltinMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(BuiltinMeshTest, HasTheDocumentedSizeAndShape) {
    const PrimitiveCase& c = GetParam();
    auto mesh = Mesh::Builtin(c.name);
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->Name(), c.name);
    // IsClosed finds no faulty edge in an empty mesh and would return true, so emptiness is ruled
    // out first.
    ASSERT_GT(mesh->TriangleCount(), 0u);
    Extent e = Bounds(*mesh);
    EXPECT_TRUE(Vector3::Approximately(e.min, c.min, 1e-4f)) << e.min.x << " " << e.min.y << " " << e.min.z;
    EXPECT_TRUE(Vector3::Approximately(e.max, c.max, 1e-4f)) << e.max.x << " " << e.max.y << " " << e.max.z;
    EXPECT_EQ(IsClosed(*mesh), c.closed);
}

TEST_P(BuiltinMeshTest, TrianglesFaceTheWayTheirNormalsPointAndNormalsAreUnit) {
    auto mesh = Mesh::Builtin(GetParam().name);
    const auto& v = mesh->Vertices();
    const auto& idx = mesh->Indices();
    for (const auto& vertex : v) EXPECT_NEAR(vertex.normal.Magnitude(), 1.0f, 1e-4f);
    for (size_t t = 0; t < idx.size(); t += 3) {
        const Vector3& a = v[idx[t]].position;
        // The cross product points to the side given by the winding. Corners (-0.5, -0.5, 0),
        // (-0.5, 0.5, 0), (0.5, 0.5, 0) give (0, 0, -1), which agrees with normals towards
        // negative z. A triangle without area gives zero and fails the strict comparison below.
        Vector3 face = Vector3::Cross(v[idx[t + 1]].position - a, v[idx[t + 2]].position - a);
        Vector3 normal = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
        ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << "triangle " << t / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Primitives, BuiltinMeshTest,
                         ::testing::Values(PrimitiveCase{"box", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           PrimitiveCase{"sphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           PrimitiveCase{"smallsphere", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                                           PrimitiveCase{"cylinder", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           PrimitiveCase{"capsule", {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                                           PrimitiveCase{"plane", {-0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, false},
                                           PrimitiveCase{"quad", {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(MeshTest, PlaneFacesUpAndQuadFacesTheCamera) {
    for (const auto& v : Mesh::Builtin("plane")->Vertices()) EXPECT_EQ(v.normal, (Vector3{0, 1, 0}));
    for (const auto& v : Mesh::Builtin("quad")->Vertices()) EXPECT_EQ(v.normal, (Vector3{0, 0, -1}));
}

// Both spheres have the same extent in the table above, so the triangle count is what tells them
// apart.
TEST(MeshTest, TheSmallSphereIsCoarse) {
    EXPECT_LE(Mesh::Builtin("smallsphere")->TriangleCount(), 80u);
    EXPECT_GE(Mesh::Builtin("sphere")->TriangleCount(), 300u);
}

TEST(MeshTest, BuiltinsAreSharedAndUnknownNamesGiveNothing) {
    EXPECT_EQ(Mesh::Builtin("sphere"), Mesh::Builtin("sphere"));
    // Lookup is case-sensitive, and an unknown name gives null instead of an exception.
    EXPECT_EQ(Mesh::Builtin("Sphere"), nullptr);
    EXPECT_EQ(Mesh::Builtin("teapot"), nullptr);
}

TEST(MeshTest, RefusesIndicesOutsideItsVertices) {
    // Three vertices allow indices 0 to 2, so 3 is refused. The next line passes two indices,
    // which don't make a whole triangle; loops that step by three, as in IsClosed, rely on this.
    EXPECT_THROW(Mesh("bad", {{}, {}, {}}, {0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(Mesh("bad", {{}, {}, {}}, {0, 1}), std::invalid_argument);
}

}  // namespace
}  // namespace engine
