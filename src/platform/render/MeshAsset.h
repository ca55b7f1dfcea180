// A content mesh: content/meshes/NAME.json, referenced as {"asset": "mesh/NAME"}.
//   {"positions": [[x, y, z], ...], "indices": [a, b, c, ...], "normals": [[x, y, z], ...]}
// Triangles wind counter-clockwise seen from outside; without normals the mesh is flat-shaded.
#pragma once

#include "platform/content/Asset.h"
#include "platform/render/MeshData.h"

namespace cw {

class TypeRegistry;

class MeshAsset : public Asset {
public:
    MeshData data;
    // The "mesh" asset kind: content/meshes/NAME.json.
    static void RegisterKind(TypeRegistry& types);
};

}  // namespace cw
