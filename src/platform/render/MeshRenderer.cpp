#include "platform/render/MeshRenderer.h"

namespace cw {

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

CW_REGISTER_COMPONENT(MeshRenderer)

}  // namespace cw
