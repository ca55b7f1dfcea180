// MeshRenderer: draws a procedural shape or a content mesh at its object's transform, in a flat
// colour.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/RenderFrame.h"

namespace cw {

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::pair<const char*, PrimitiveMesh> values[] = {
        {"box", PrimitiveMesh::Box},         {"sphere", PrimitiveMesh::Sphere}, {"cylinder", PrimitiveMesh::Cylinder},
        {"capsule", PrimitiveMesh::Capsule}, {"cone", PrimitiveMesh::Cone},     {"plane", PrimitiveMesh::Plane}};
};

// What a renderer draws. Data: a primitive's name ("box") or {"asset": "mesh/NAME"}.
struct MeshSource {
    PrimitiveMesh primitive = PrimitiveMesh::Box;
    Ref<MeshAsset> asset;  // when set, drawn instead of the primitive

    MeshSource() = default;
    MeshSource(PrimitiveMesh p) : primitive(p) {}  // NOLINT: a shape is a mesh source
    MeshSource(MeshAsset* a) : asset(a) {}         // NOLINT
    bool operator==(PrimitiveMesh p) const { return !asset && primitive == p; }
};

template <>
struct FieldTraits<MeshSource> {
    static void Load(MeshSource& v, const Json& j, LoadContext& c, const std::string& p);
    static void Copy(const MeshSource& s, MeshSource& d, CloneContext&) { d = s; }
    static std::string Print(const MeshSource& v);
};

class MeshRenderer : public Component {
public:
    // Unit sizes: box 1 m cube; sphere 1 m across; cylinder and capsule 2 m tall, 1 m across;
    // cone 1 m tall; plane 10 x 10 m facing up. Scale the object to size them.
    MeshSource mesh;
    Color color{1, 1, 1, 1};     // alpha below 1 blends
    Color emission{0, 0, 0, 0};  // glow added after lighting
    bool castShadows = true;
    bool receiveShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t);
    void OnEnable() override;
    void OnDisable() override;
    bool onlyDraws() const override { return true; }
    float drawReach() const override;
    // The box around the mesh in its object's own space.
    void localBounds(Vec3& min, Vec3& max) const;
};

}  // namespace cw
