/*
 * Keeps the component in the engine's settings list while enabled; when For gives null, both hooks
 * do nothing.
 */
#include "platform/render/RenderSettings.h"

#include "platform/render/Renderables.h"

namespace cw {

void RenderSettings::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->settings.Add(*this);
}
void RenderSettings::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->settings.Remove(*this);
}

}  // namespace cw
