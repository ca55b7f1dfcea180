/*
 * Checks mesh geometry on the CPU, without a renderer. One parameterised test runs over a table of
 * the built-in shapes and their expected bounds, comparing each built mesh with the figures that
 * can be had without building it. The remaining tests cover the shape names and use small
 * hand-made meshes to pin down what Validate rejects and how MakeFlat splits shared corners.
 */
#include "platform/render/MeshData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace cw {
namespace {

struct PrimitiveCase {
    PrimitiveMesh kind;
    Vec3 min, max;  // expected bounds
};
// GoogleTest finds this by argument type and prints the shape's name in failure messages instead
// of raw bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << PrimitiveMeshName(c.kind); }

class PrimitiveMeshTest : public ::testing::TestWithParam<PrimitiveCase> {};

TEST_P(PrimitiveMeshTest, ConsistentCountsUnitNormalsAndUnitSize) {
    const PrimitiveCase& c = GetParam();
    const MeshData m = MeshData::Primitive(c.kind);
    EXPECT_EQ(m.Validate(), std::nullopt);
    // The loops below use position indices on the normals and step three indices at a time, so a
    // mismatch in either count has to stop the test.
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    EXPECT_GT(m.TriangleCount(), 0u);
    for (const Vec3& n : m.normals) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);

    // Flat: every corner of a triangle carries that triangle's own outward face normal.
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], d = m.positions[m.indices[t + 2]];
        // The cross product depends on the order of the corners, so this checks the winding along
        // with the stored normals.
        const Vec3 face = glm::normalize(glm::cross(b - a, d - a));
        for (int k = 0; k < 3; ++k) EXPECT_GT(glm::dot(face, m.normals[m.indices[t + k]]), 0.999f) << "triangle " << t / 3;
        // The solids are convex and centred on the origin, so an outward normal points the same
        // way as the triangle's centre. The plane passes through the origin, where that product is
        // zero.
        if (c.kind != PrimitiveMesh::Plane) {
            EXPECT_GT(glm::dot(face, (a + b + d) / 3.0f), 0.0f) << "faces inwards";
        }
    }

    Vec3 lo, hi;
    m.Bounds(lo, hi);
    for (int k = 0; k < 3; ++k) {
        // Round shapes are made of flat faces whose corners may miss the exact extreme, hence the
        // tolerance.
        EXPECT_NEAR(lo[k], c.min[k], 0.02f) << "axis " << k;
        EXPECT_NEAR(hi[k], c.max[k], 0.02f) << "axis " << k;
    }
    // The box given without building the mesh covers it, with little to spare.
    Vec3 boxLo, boxHi;
    MeshData::BoundsOf(c.kind, boxLo, boxHi);
    for (int k = 0; k < 3; ++k) {
        EXPECT_LE(boxLo[k], lo[k]) << "axis " << k;
        EXPECT_GE(boxHi[k], hi[k]) << "axis " << k;
        EXPECT_NEAR(boxHi[k] - boxLo[k], hi[k] - lo[k], 0.02f) << "axis " << k;
    }
    // The reach an animator culls limbs by covers the mesh, with little to spare.
    EXPECT_GE(MeshData::ReachOf(c.kind), m.Reach());
    // A reach below the mesh's own could hide visible parts; one far above it would make culling
    // pointless.
    EXPECT_LT(MeshData::ReachOf(c.kind), m.Reach() + 0.01f);
}

// The last argument builds the test names, so the shape names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Primitives, PrimitiveMeshTest,
    ::testing::Values(PrimitiveCase{PrimitiveMesh::Box, Vec3(-0.5f), Vec3(0.5f)},
                      PrimitiveCase{PrimitiveMesh::Sphere, Vec3(-0.5f), Vec3(0.5f)},
                      PrimitiveCase{PrimitiveMesh::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{PrimitiveMesh::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}},
                      PrimitiveCase{PrimitiveMesh::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}},
                      PrimitiveCase{PrimitiveMesh::Plane, {-5, 0, -5}, {5, 0, 5}}),
    [](const auto& info) { return std::string(PrimitiveMeshName(info.param.kind)); });

TEST(MeshData, BoxHasSixQuads) {
    const MeshData box = MeshData::Box();
    // Flat normals keep faces from sharing corners: 6 faces of 4 give 24 vertices instead of 8,
    // and two triangles each give 12.
    EXPECT_EQ(box.VertexCount(), 24u);
    EXPECT_EQ(box.TriangleCount(), 12u);
}

TEST(MeshData, PrimitiveNamesRoundTrip) {
    // Shape values start at 1 and include the count itself.
    for (int i = 1; i <= kPrimitiveMeshCount; ++i) {
        const auto kind = PrimitiveMesh(i);
        EXPECT_EQ(PrimitiveMeshFromName(PrimitiveMeshName(kind)), kind);
    }
    // The lookup is exact, and an unknown or empty name gives no value.
    EXPECT_EQ(PrimitiveMeshFromName("Box"), std::nullopt);
    EXPECT_EQ(PrimitiveMeshFromName(""), std::nullopt);
}

TEST(MeshData, ValidateNamesTheProblem) {
    MeshData good;
    good.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    good.indices = {0, 1, 2};
    EXPECT_EQ(good.Validate(), std::nullopt) << "normals may be left out";

    struct Case {
        const char* what;
        void (*spoil)(MeshData&);
        const char* mentions;
    };
    const Case cases[] = {
        {"empty", [](MeshData& m) { m = MeshData(); }, "no triangles"},
        {"partial triangle", [](MeshData& m) { m.indices.push_back(0); }, "multiple of 3"},
        {"index out of range", [](MeshData& m) { m.indices[2] = 7; }, "beyond"},
        {"normal count", [](MeshData& m) { m.normals = {{0, 0, 1}}; }, "normals for"},
        {"not finite", [](MeshData& m) { m.positions[1].x = std::numeric_limits<float>::quiet_NaN(); }, "finite"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one kind of damage from hiding the next.
        MeshData m = good;
        c.spoil(m);
        const auto why = m.Validate();
        ASSERT_TRUE(why.has_value()) << c.what;
        EXPECT_NE(why->find(c.mentions), std::string::npos) << c.what << ": " << *why;
    }
}

TEST(MeshData, MakeFlatGivesEachTriangleItsFaceNormal) {
    MeshData m;
    m.positions = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // For the floor, (0, 0, 1) cross (1, 0, 0) is (0, 1, 0), which is up. For the wall, (1, 0, 0)
    // cross (0, 1, 0) is (0, 0, 1).
    m.indices = {0, 2, 1, 0, 1, 3};  // a floor facing up and a wall facing +z, sharing an edge
    m.MakeFlat();
    // Corners 0 and 1 need a different normal in each triangle, so four shared positions become
    // six separate vertices, in triangle order.
    ASSERT_EQ(m.VertexCount(), 6u);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(glm::dot(m.normals[k], Vec3(0, 1, 0)), 1.0f, 1e-6f);
    for (int k = 3; k < 6; ++k) EXPECT_NEAR(glm::dot(m.normals[k], Vec3(0, 0, 1)), 1.0f, 1e-6f);
}

}  // namespace
}  // namespace cw
