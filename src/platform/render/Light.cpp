#include "platform/render/Light.h"

#include "platform/content/Reflect.h"
#include "platform/render/Renderables.h"

namespace cw {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("lightType", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("spotAngle", &Light::spotAngle)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength);
}

void Light::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->lights.Add(*this);
}
void Light::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->lights.Remove(*this);
}

}  // namespace cw
