#include "game/world/QV_LampOut.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace cw {

void QV_LampOut::Update() {
    if (out_) return;
    if (!taken_) {
        if (light) intensity_ = light->intensity;
        if (bulb) emission_ = bulb->emission;
        taken_ = true;
    }
    const float now = engine().timeState().time;
    if (fellAt_ < 0) {
        const float up = glm::dot(transform().rotation() * math::Up, math::Up);
        if (up > std::cos(glm::radians(tiltAngle))) return;
        fellAt_ = now;
    }
    const float t = now - fellAt_;
    if (t >= sputterTime) {
        SetLit(false);
        if (light) light->SetEnabled(false);  // out of the renderer's few local lights
        out_ = true;
        SetEnabled(false);
        return;
    }
    // Off and on a little faster each time: a fixed pattern, not a random one.
    SetLit(std::sin(t * t * 160.0f) > 0);
}

void QV_LampOut::SetLit(bool lit) {
    if (light) light->intensity = lit ? intensity_ : 0;
    if (bulb) bulb->emission = lit ? emission_ : Color(0, 0, 0, 0);
}

}  // namespace cw
