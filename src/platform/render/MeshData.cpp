/*
 * Builds the primitive meshes and checks, flattens and measures any mesh. Each shape lists the
 * corners of its faces and passes them to FlatBuilder, which settles winding, normals and
 * triangles, so corner order within a face only has to go round its edge. ReachOf and BoundsOf
 * repeat the shapes' dimensions as constants and must change together with the builders.
 */
#include "platform/render/MeshData.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <utility>

namespace cw {
namespace {

// 12 segments make steps of 30 degrees, so rings have points exactly on the x and z axes, up to
// rounding, and reach the full radius there.
constexpr int kRoundSegments = 12;   // around cylinders, capsules and cones
constexpr int kCapsuleRings = 3;     // latitude steps per capsule end
constexpr float kPi = 3.14159265358979f;

// Adds flat polygons, each turned to face away from `centre`, so the shapes below only have
// to list corner points.
class FlatBuilder {
public:
    // Keeps a reference, so the mesh must outlive the builder.
    explicit FlatBuilder(MeshData& mesh) : mesh_(mesh) {}

    // Appends one flat, convex polygon with its own vertices, so no normal is shared with a
    // neighbouring face. `centre` must lie behind the face; if it lies in the face's plane, the
    // dot product is 0 and the listed order stays.
    void Face(std::vector<Vec3> pts, const Vec3& centre) {
        Vec3 n(0);
        Vec3 mid(0);
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // Summing the cross products round the closed outline gives a vector along the normal,
            // twice the polygon's area long, wherever the origin is. The modulo joins the last
            // corner to the first.
            n += glm::cross(pts[i], pts[(i + 1) % pts.size()]);
            mid += pts[i];
        }
        mid /= float(pts.size());
        // Reversing the corners and negating the normal go together, so that winding and normal
        // keep agreeing.
        if (glm::dot(n, mid - centre) < 0) {
            std::reverse(pts.begin(), pts.end());
            n = -n;
        }
        const float len = glm::length(n);
        // A polygon without area has no direction; an upward normal avoids dividing by zero.
        n = len > 0 ? n / len : Vec3(0, 1, 0);
        const auto base = std::uint32_t(mesh_.positions.size());
        for (const Vec3& p : pts) {
            mesh_.positions.push_back(p);
            mesh_.normals.push_back(n);
        }
        // A fan from the first corner, which is why the polygon must be convex. Four corners at
        // base 8 give (8, 9, 10) and (8, 10, 11).
        for (std::uint32_t i = 1; i + 1 < pts.size(); ++i) {
            mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
        }
    }

private:
    MeshData& mesh_;
};

// Point i of a ring around the y axis: 0 lies on +z and 3 on +x. The modulo makes point 12
// identical to point 0, so the last segment closes without a seam.
Vec3 Ring(int i, float radius, float y) {
    const float a = 2 * kPi * float(i % kRoundSegments) / float(kRoundSegments);
    return {radius * std::sin(a), y, radius * std::cos(a)};
}

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Reports the first problem found. Normals may be absent, and their length is not checked.
std::optional<std::string> MeshData::Validate() const {
    if (positions.empty() || indices.empty()) return "the mesh has no triangles";
    if (indices.size() % 3 != 0) {
        return "the index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    if (!normals.empty() && normals.size() != positions.size()) {
        return std::to_string(normals.size()) + " normals for " + std::to_string(positions.size()) +
               " positions";
    }
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (indices[i] >= positions.size()) {
            return "index " + std::to_string(i) + " is " + std::to_string(indices[i]) +
                   ", beyond the " + std::to_string(positions.size()) + " positions";
        }
    }
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (!Finite(positions[i])) return "position " + std::to_string(i) + " is not a finite number";
    }
    for (std::size_t i = 0; i < normals.size(); ++i) {
        if (!Finite(normals[i])) return "normal " + std::to_string(i) + " is not a finite number";
    }
    return std::nullopt;
}

// Needs indices that are in range, as Validate ensures. The result has one vertex per index, so a
// quad of 4 vertices and 6 indices ends up with 6 vertices. Existing normals are dropped.
void MeshData::MakeFlat() {
    // Built apart because the old positions are still being read; they are replaced at the end.
    MeshData flat;
    flat.positions.reserve(indices.size());
    flat.normals.reserve(indices.size());
    flat.indices.reserve(indices.size());
    for (std::size_t t = 0; t + 2 < indices.size(); t += 3) {
        const Vec3 a = positions[indices[t]], b = positions[indices[t + 1]], c = positions[indices[t + 2]];
        Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        n = len > 0 ? n / len : Vec3(0, 1, 0);
        for (const Vec3& p : {a, b, c}) {
            flat.indices.push_back(std::uint32_t(flat.positions.size()));
            flat.positions.push_back(p);
            flat.normals.push_back(n);
        }
    }
    *this = std::move(flat);
}

void MeshData::Bounds(Vec3& min, Vec3& max) const {
    if (positions.empty()) {
        min = max = Vec3(0);
        return;
    }
    // Starting from a real position rather than zero keeps the origin out of the bounds of a mesh
    // that lies away from it.
    min = max = positions.front();
    for (const Vec3& p : positions) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
}

MeshData MeshData::Box() {
    MeshData m;
    FlatBuilder b(m);
    for (int axis = 0; axis < 3; ++axis) {
        for (float s : {-0.5f, 0.5f}) {
            // u and v are half edges along the other two axes. For axis 0 and s = 0.5 the corners
            // run from (0.5, -0.5, -0.5) to (0.5, 0.5, 0.5); for s = -0.5 the same order winds
            // inward and Face turns it.
            Vec3 n(0), u(0), v(0);
            n[axis] = s;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            b.Face({n - u - v, n + u - v, n + u + v, n - u + v}, Vec3(0));
        }
    }
    return m;
}

MeshData MeshData::Sphere() {
    // An icosahedron split once: 80 even faces read better than a latitude sphere.
    const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
    // The 12 corners of an icosahedron, with t the golden ratio, then pulled in to radius 0.5.
    std::vector<Vec3> v = {{-1, t, 0}, {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                           {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v) p = glm::normalize(p) * 0.5f;
    const std::array<std::array<int, 3>, 20> faces = {{{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                                       {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                                       {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                                       {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}}};
    MeshData m;
    FlatBuilder b(m);
    // The middle of an edge lies inside the sphere, so it is pushed out to radius 0.5 as well.
    auto mid = [](const Vec3& a, const Vec3& c) { return glm::normalize(a + c) * 0.5f; };
    for (const auto& f : faces) {
        const Vec3 a = v[f[0]], c = v[f[1]], d = v[f[2]];
        const Vec3 ac = mid(a, c), cd = mid(c, d), da = mid(d, a);
        // Three triangles at the corners and one between the midpoints: 20 faces become 80.
        b.Face({a, ac, da}, Vec3(0));
        b.Face({c, cd, ac}, Vec3(0));
        b.Face({d, da, cd}, Vec3(0));
        b.Face({ac, cd, da}, Vec3(0));
    }
    return m;
}

// Radius 0.5 and height 2, from y = -1 to 1. Each cap is a single 12-sided polygon, which Face
// splits into 10 triangles.
MeshData MeshData::Cylinder() {
    MeshData m;
    FlatBuilder b(m);
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < kRoundSegments; ++i) {
        b.Face({Ring(i, 0.5f, -1), Ring(i + 1, 0.5f, -1), Ring(i + 1, 0.5f, 1), Ring(i, 0.5f, 1)}, Vec3(0));
        top.push_back(Ring(i, 0.5f, 1));
        bottom.push_back(Ring(i, 0.5f, -1));
    }
    b.Face(top, Vec3(0));
    b.Face(bottom, Vec3(0));
    return m;
}

// A tube from y = -0.5 to 0.5 with a half sphere of radius 0.5 on each end, so the tips are at y =
// -1 and 1.
MeshData MeshData::Capsule() {
    MeshData m;
    FlatBuilder b(m);
    for (int i = 0; i < kRoundSegments; ++i) {
        b.Face({Ring(i, 0.5f, -0.5f), Ring(i + 1, 0.5f, -0.5f), Ring(i + 1, 0.5f, 0.5f), Ring(i, 0.5f, 0.5f)},
               Vec3(0));
    }
    for (float side : {1.0f, -1.0f}) {
        // Each cap is turned away from the centre of its own half sphere.
        const Vec3 centre(0, 0.5f * side, 0);
        for (int k = 0; k < kCapsuleRings; ++k) {
            // Angles climb from the cap's rim to its tip in steps of 30 degrees. For the upper
            // cap, k = 1 spans radius 0.433 at y = 0.75 to radius 0.25 at y = 0.933.
            const float a0 = 0.5f * kPi * float(k) / kCapsuleRings;
            const float a1 = 0.5f * kPi * float(k + 1) / kCapsuleRings;
            const float r0 = 0.5f * std::cos(a0), y0 = side * (0.5f + 0.5f * std::sin(a0));
            const float r1 = 0.5f * std::cos(a1), y1 = side * (0.5f + 0.5f * std::sin(a1));
            for (int i = 0; i < kRoundSegments; ++i) {
                // The last ring shrinks to a point, so it gets triangles to the tip instead of
                // quads with two corners in nearly the same place.
                if (k + 1 == kCapsuleRings) {
                    b.Face({Ring(i, r0, y0), Ring(i + 1, r0, y0), Vec3(0, y1, 0)}, centre);
                } else {
                    b.Face({Ring(i, r0, y0), Ring(i + 1, r0, y0), Ring(i + 1, r1, y1), Ring(i, r1, y1)}, centre);
                }
            }
        }
    }
    return m;
}

MeshData MeshData::Cone() {
    MeshData m;
    FlatBuilder b(m);
    std::vector<Vec3> base;
    const Vec3 apex(0, 0.5f, 0);
    for (int i = 0; i < kRoundSegments; ++i) {
        b.Face({Ring(i, 0.5f, -0.5f), Ring(i + 1, 0.5f, -0.5f), apex}, Vec3(0));
        base.push_back(Ring(i, 0.5f, -0.5f));
    }
    b.Face(base, Vec3(0));
    return m;
}

MeshData MeshData::Plane() {
    MeshData m;
    FlatBuilder b(m);
    // The listed order winds downward, and the centre below the plane makes Face reverse it, so
    // the plane faces up. With the origin as centre the dot product would be 0 and it would stay
    // facing down.
    b.Face({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, Vec3(0, -1, 0));
    return m;
}

float MeshData::Reach() const {
    float r2 = 0;
    // Compares squared lengths, so one square root at the end is enough. An empty mesh gives 0.
    for (const Vec3& p : positions) r2 = std::max(r2, glm::dot(p, p));
    return std::sqrt(r2);
}

// Rounded up in the last digit, so the value is not below the true reach: a box corner lies at
// sqrt(0.75) = 0.86603, a cylinder rim at sqrt(0.25 + 1) = 1.11803.
float MeshData::ReachOf(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Box: return 0.8661f;       // a corner
        case PrimitiveMesh::Sphere: return 0.5f;
        case PrimitiveMesh::Cylinder: return 1.1181f;  // a rim
        case PrimitiveMesh::Capsule: return 1.0f;      // a cap's tip
        case PrimitiveMesh::Cone: return 0.7072f;      // the base's rim
        case PrimitiveMesh::Plane: return 7.0711f;     // a corner
    }
    return 0;
}

void MeshData::BoundsOf(PrimitiveMesh kind, Vec3& min, Vec3& max) {
    switch (kind) {
        case PrimitiveMesh::Cylinder:
        case PrimitiveMesh::Capsule: min = Vec3(-0.5f, -1, -0.5f), max = Vec3(0.5f, 1, 0.5f); return;
        case PrimitiveMesh::Plane: min = Vec3(-5, 0, -5), max = Vec3(5, 0, 5); return;
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere:
        case PrimitiveMesh::Cone: break;
    }
    // Box, sphere and cone all fill the same unit cube; a value outside the enum gets it too,
    // matching the box that Primitive falls back to.
    min = Vec3(-0.5f), max = Vec3(0.5f);
}

MeshData MeshData::Primitive(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Box: return Box();
        case PrimitiveMesh::Sphere: return Sphere();
        case PrimitiveMesh::Cylinder: return Cylinder();
        case PrimitiveMesh::Capsule: return Capsule();
        case PrimitiveMesh::Cone: return Cone();
        case PrimitiveMesh::Plane: return Plane();
    }
    return Box();
}

// Searches through PrimitiveMeshName, so the names are kept in one place. Primitives must be
// numbered from 1 to kPrimitiveMeshCount without gaps; 0 is not tried.
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name) {
    for (int i = 1; i <= kPrimitiveMeshCount; ++i) {
        const auto kind = PrimitiveMesh(i);
        if (name == PrimitiveMeshName(kind)) return kind;
    }
    return std::nullopt;
}

const char* PrimitiveMeshName(PrimitiveMesh kind) {
    switch (kind) {
        case PrimitiveMesh::Box: return "box";
        case PrimitiveMesh::Sphere: return "sphere";
        case PrimitiveMesh::Cylinder: return "cylinder";
        case PrimitiveMesh::Capsule: return "capsule";
        case PrimitiveMesh::Cone: return "cone";
        case PrimitiveMesh::Plane: return "plane";
    }
    return "";
}

}  // namespace cw
