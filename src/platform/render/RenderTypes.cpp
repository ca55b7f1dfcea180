/*
 * Ties each render component class to the string name it is registered under, then lets MeshAsset
 * register its own kind.
 */
#include "platform/render/RenderTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/FieldOfViewFit.h"
#include "platform/render/Light.h"
#include "platform/render/MeshAsset.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"

namespace cw {

void RegisterRenderTypes(TypeRegistry& types) {
    // The names are literals, independent of the C++ identifiers: renaming a class leaves its
    // registered name unchanged, while editing a string changes it.
    RegisterComponentType<Camera>(types, "Camera");
    RegisterComponentType<FieldOfViewFit>(types, "FieldOfViewFit");
    RegisterComponentType<Light>(types, "Light");
    RegisterComponentType<MeshRenderer>(types, "MeshRenderer");
    RegisterComponentType<ParticleSystem>(types, "ParticleSystem");
    RegisterComponentType<RenderSettings>(types, "RenderSettings");
    MeshAsset::RegisterKind(types);
}

}  // namespace cw
