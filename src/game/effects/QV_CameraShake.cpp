/*
 * Turns trauma into a moving offset on the main camera's local position. AddTrauma just raises the
 * level; LateUpdate takes hold of the camera when a shake starts, sets rest position plus offset
 * each frame, and lets go through Restore when the trauma is used up.
 */
#include "game/effects/QV_CameraShake.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace cw {

void QV_CameraShake::AddTrauma(float amount) {
    // Written as a negated test so that NaN is refused along with zero and negative amounts.
    if (!(amount > 0)) return;
    trauma_ = std::min(1.0f, trauma_ + amount);
}

void QV_CameraShake::LateUpdate() {
    if (trauma_ <= 0 || engine().timeState().timeScale == 0) return;
    if (!target_) {
        Camera* cam = Camera::MainOf(engine());
        if (!cam) return;
        target_ = &cam->transform();
        // Read once per shake, before an offset is applied; reading it during the shake would take
        // a shaken position for the rest position and let the camera drift.
        base_ = target_->localPosition();
    }
    trauma_ = std::max(0.0f, trauma_ - decay * engine().timeState().unscaledDeltaTime);
    if (trauma_ <= 0) {
        Restore();
        return;
    }
    phase_ += frequency * engine().timeState().unscaledDeltaTime;
    const float k = trauma_ * trauma_ * maxOffset;
    const float a = 6.2831853f * phase_;
    // The three axes run at unequal rates and start angles, so the camera does not swing along one
    // line.
    offset_ = Vec3(std::sin(a), std::sin(1.37f * a + 1.1f), 0.5f * std::sin(0.71f * a + 2.3f)) * k;
    target_->SetLocalPosition(base_ + offset_);
}

void QV_CameraShake::Restore() {
    trauma_ = 0;
    offset_ = Vec3(0);
    if (target_) target_->SetLocalPosition(base_);
    target_ = nullptr;
}

void QV_CameraShake::OnDisable() { Restore(); }

}  // namespace cw
