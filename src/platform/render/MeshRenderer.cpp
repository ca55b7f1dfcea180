#include "platform/render/MeshRenderer.h"

#include "platform/render/Renderables.h"

namespace cw {

void MeshRenderer::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Add(*this);
}
void MeshRenderer::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Remove(*this);
}

}  // namespace cw
