// Content meshes registered with a backend once each: the id a MeshAsset draws with, kept while
// the asset lives (a dead asset's id is released when a new one takes its address).
#pragma once

#include <map>

#include "platform/core/Ref.h"
#include "platform/render/RenderFrame.h"

namespace cw {

class MeshAsset;
class RenderBackend;

class RenderMeshCache {
public:
    explicit RenderMeshCache(RenderBackend& backend) : backend_(backend) {}

    // The backend's id for `asset`, registering it on first use; kNoMesh (logged once) when the
    // mesh cannot be drawn.
    MeshId Resolve(MeshAsset& asset);

private:
    RenderBackend& backend_;
    struct Registered {
        Ref<MeshAsset> asset;  // tells a dead asset from a new one at the same address
        MeshId id = kNoMesh;
    };
    std::map<const MeshAsset*, Registered> meshes_;
};

}  // namespace cw
