// MeshRenderer: draws one of the procedural shapes at its object's transform, in a flat colour.
#pragma once

#include "platform/content/Reflect.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

namespace cw {

template <>
struct EnumNames<PrimitiveMesh> {
    static constexpr std::pair<const char*, PrimitiveMesh> values[] = {
        {"box", PrimitiveMesh::Box},         {"sphere", PrimitiveMesh::Sphere}, {"cylinder", PrimitiveMesh::Cylinder},
        {"capsule", PrimitiveMesh::Capsule}, {"cone", PrimitiveMesh::Cone},     {"plane", PrimitiveMesh::Plane}};
};

class MeshRenderer : public Component {
public:
    // Unit sizes: box 1 m cube; sphere 1 m across; cylinder and capsule 2 m tall, 1 m across;
    // cone 1 m tall; plane 10 x 10 m facing up. Scale the object to size them.
    PrimitiveMesh mesh = PrimitiveMesh::Box;
    Color color{1, 1, 1, 1};     // alpha below 1 blends
    Color emission{0, 0, 0, 0};  // glow added after lighting
    bool castShadows = true;
    bool receiveShadows = true;

    static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace cw
