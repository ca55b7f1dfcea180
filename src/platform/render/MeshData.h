// A triangle mesh on the CPU: the procedural primitives and meshes built from content. The
// primitives are low-poly with one normal per face, for the flat-shaded look.
#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cw {

class MeshData {
public:
    // Triangles are listed by index; cross(b - a, c - a) points out of the surface.
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  // one per position, unit length
    std::vector<std::uint32_t> indices;

    std::size_t VertexCount() const { return positions.size(); }
    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Why the data cannot be drawn (empty, sizes that disagree, an index out of range, a
    // non-finite number), or nothing when it can.
    std::optional<std::string> Validate() const;

    // Gives every triangle its own three vertices with the face normal: the flat look for a
    // mesh that came with smooth or no normals.
    void MakeFlat();

    // Axis-aligned bounds of the positions (zero when empty).
    void Bounds(Vec3& min, Vec3& max) const;
    // The farthest any position lies from the origin.
    float Reach() const;
    // The same for a primitive, without building it.
    static float ReachOf(PrimitiveMesh kind);
    static void BoundsOf(PrimitiveMesh kind, Vec3& min, Vec3& max);

    static MeshData Primitive(PrimitiveMesh kind);
    static MeshData Box();
    static MeshData Sphere();
    static MeshData Cylinder();
    static MeshData Capsule();
    static MeshData Cone();
    static MeshData Plane();
};

// "box", "sphere", "cylinder", "capsule", "cone", "plane" (case-sensitive).
std::optional<PrimitiveMesh> PrimitiveMeshFromName(std::string_view name);
const char* PrimitiveMeshName(PrimitiveMesh kind);

}  // namespace cw
