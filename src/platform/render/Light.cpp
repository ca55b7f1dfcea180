#include "platform/render/Light.h"

#include "platform/content/Reflect.h"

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

}  // namespace cw
