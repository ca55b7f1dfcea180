/*
 * Each unpaused frame takes the car's losses from the watch, fades the running flash, raises it
 * for a new loss and shows the stronger of flash and low-health glow.
 */
#include "game/hud/QV_DamageFlash.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace cw {

void QV_DamageFlash::LateUpdate() {
    const TimeState& time = engine().timeState();
    if (time.timeScale == 0) return;
    const CarLossWatch::Look look = losses_.Take();
    if (look.newCar) flash_ = phase_ = 0;
    if (!look.car) {
        Show(0);
        return;
    }
    const float dt = time.unscaledDeltaTime;
    flash_ = std::max(0.0f, flash_ - dt / std::max(fadeTime, 1e-3f));
    if (look.loss > 0) {
        const float strength = std::min(1.0f, look.loss / std::max(fullFlashLoss, 1e-3f));
        // A loss of 15 against 30 gives 0.25 + 0.75 × 0.5 = 0.625; the max keeps a small hit from
        // dimming a stronger flash.
        flash_ = std::max(flash_, weakestFlash + (1 - weakestFlash) * strength);
    }
    float glow = 0;
    if (look.car->hp > 0 && look.car->hp <= lowHealth) {
        phase_ = std::fmod(phase_ + pulsesPerSecond * dt, 1.0f);
        // The sine swings this between 0.2 and 1 times `lowHealthAlpha`.
        glow = lowHealthAlpha * (0.6f + 0.4f * std::sin(6.2831853f * phase_));
    }
    Show(std::max(flash_, glow));
}

void QV_DamageFlash::OnDisable() {
    losses_.Forget();
    flash_ = phase_ = 0;
    Show(0);
}

void QV_DamageFlash::Show(float a) {
    if (group) group->alpha = a;
}

}  // namespace cw
