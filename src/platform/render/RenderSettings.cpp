#include "platform/render/RenderSettings.h"

#include "platform/content/Reflect.h"
#include "platform/render/Renderables.h"

namespace cw {

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("sky", &RenderSettings::sky)
        .Field("skyZenith", &RenderSettings::skyZenith)
        .Field("skyHorizon", &RenderSettings::skyHorizon)
        .Field("skyBelow", &RenderSettings::skyBelow)
        .Field("sunGlow", &RenderSettings::sunGlow)
        .Field("fog", &RenderSettings::fog)
        .Field("fogColor", &RenderSettings::fogColor)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd)
        .Field("ambientColor", &RenderSettings::ambientColor);
}

void RenderSettings::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->settings.Add(*this);
}
void RenderSettings::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->settings.Remove(*this);
}

}  // namespace cw
