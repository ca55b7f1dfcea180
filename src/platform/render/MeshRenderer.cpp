/*
 * Measures a renderer's mesh, taking the asset's data when one is set and the primitive's
 * otherwise, and keeps it in the mesh list of Renderables while it is enabled, where
 * RenderFrameBuilder finds it.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderables.h"

namespace cw {

float MeshRenderer::drawReach() const {
    if (const MeshAsset* a = mesh.asset.get()) return a->data.Reach();
    return MeshData::ReachOf(mesh.primitive);
}

void MeshRenderer::localBounds(Vec3& min, Vec3& max) const {
    if (const MeshAsset* a = mesh.asset.get())
        a->data.Bounds(min, max);
    else
        MeshData::BoundsOf(mesh.primitive, min, max);
}

void MeshRenderer::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Add(*this);
}
void MeshRenderer::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Remove(*this);
}

}  // namespace cw
