/*
 * Collects hits as trauma and turns it into a camera offset late in the frame. AddTrauma only
 * raises the number; LateUpdate takes hold of the camera and moves it. Restore puts it back when
 * trauma runs out or the component is disabled.
 */
#include "game/effects/QV_CameraShake.h"

#include <algorithm>
#include <cmath>

#include "game/data/QV_Keys.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/Camera.h"

namespace cw {

float QV_CameraShake::StoredStrength(const PrefStore& prefs) {
    const float s = prefs.GetFloat(QV_Keys::CameraShake, QV_Keys::CameraShakeDefault);
    // Clamping would let NaN through, hence the finite test first.
    return std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : QV_Keys::CameraShakeDefault;
}

void QV_CameraShake::AddTrauma(float amount) {
    if (!(amount > 0)) return;
    // Read as a shake begins (the store is read through), so the pause menu's choice counts from
    // the next one.
    if (trauma_ <= 0) strength_ = StoredStrength(PrefStore::Of(engine()));
    trauma_ = std::min(1.0f, trauma_ + amount);
}

void QV_CameraShake::LateUpdate() {
    if (trauma_ <= 0 || engine().timeState().timeScale == 0) return;
    if (!target_) {
        Camera* cam = Camera::MainOf(engine());
        if (!cam) return;
        target_ = &cam->transform();
        // Taken once per shake: reading it every frame would include the last offset and make the
        // camera drift.
        base_ = target_->localPosition();
    }
    trauma_ = std::max(0.0f, trauma_ - decay * engine().timeState().unscaledDeltaTime);
    if (trauma_ <= 0) {
        Restore();
        return;
    }
    phase_ += frequency * engine().timeState().unscaledDeltaTime;
    const float k = trauma_ * trauma_ * maxOffset * strength_;
    const float a = 6.2831853f * phase_;
    // The unequal frequencies and phases keep the axes from moving in step.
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
