/*
 * Lists a light in its Renderables while enabled; without a Renderables, both calls do nothing.
 */
#include "platform/render/Light.h"

#include "platform/render/Renderables.h"

namespace cw {

void Light::OnEnable() {
    if (Renderables* r = Renderables::For(*this)) r->lights.Add(*this);
}
void Light::OnDisable() {
    if (Renderables* r = Renderables::For(*this)) r->lights.Remove(*this);
}

}  // namespace cw
