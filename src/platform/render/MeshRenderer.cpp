#include "platform/render/MeshRenderer.h"

#include <nlohmann/json.hpp>

#include "platform/content/Reflect.h"
#include "platform/render/Renderables.h"

namespace cw {

std::string FieldTraits<MeshSource>::Print(const MeshSource& v) {
    return v.asset ? "mesh/" + v.asset->name : FieldTraits<PrimitiveMesh>::Print(v.primitive);
}

void FieldTraits<MeshSource>::Load(MeshSource& v, const Json& j, LoadContext& c, const std::string& p) {
    if (j.is_string()) {
        v = MeshSource(PrimitiveMesh::Box);
        FieldTraits<PrimitiveMesh>::Load(v.primitive, j, c, p);
        return;
    }
    if (!j.is_object())
        c.Fail(p,
               "expected a shape (\"box\", \"sphere\", ...) or {\"asset\": \"mesh/NAME\"}, got " + json::Describe(j));
    v = MeshSource();
    FieldTraits<Ref<MeshAsset>>::Load(v.asset, j, c, p);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Field("mesh", &MeshRenderer::mesh)
        .Field("color", &MeshRenderer::color)
        .Field("emission", &MeshRenderer::emission)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

float MeshRenderer::drawReach() const {
    if (const MeshAsset* a = mesh.asset.get()) return a->data.Reach();
    return MeshData::ReachOf(mesh.primitive);
}

void MeshRenderer::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Add(*this);
}
void MeshRenderer::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->meshes.Remove(*this);
}

}  // namespace cw
