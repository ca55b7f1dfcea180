/*
 * Turns a mesh asset into a backend id through a map keyed by address, so a live asset is
 * registered once even when registration fails.
 */
#include "platform/render/RenderMeshCache.h"

#include "platform/core/Log.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/RenderBackend.h"

namespace cw {

MeshId RenderMeshCache::Resolve(MeshAsset& asset) {
    auto it = meshes_.find(&asset);
    if (it != meshes_.end()) {
        // When the Ref no longer yields this asset, the address was reused and the old id belongs
        // to a dead mesh.
        if (it->second.asset.get() == &asset) return it->second.id;
        if (it->second.id != kNoMesh) backend_.UnregisterMesh(it->second.id);
        meshes_.erase(it);
    }
    std::string error;
    const MeshId id = backend_.RegisterMesh(asset.data, error);
    if (id == kNoMesh) Log::Error("mesh/" + asset.name + ": " + error);  // once: remembered as kNoMesh
    meshes_[&asset] = {Ref<MeshAsset>(asset), id};
    return id;
}

}  // namespace cw
