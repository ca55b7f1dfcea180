/*
 * Compares the car's health and armour with the values kept from the previous running frame and
 * turns any drop into a flash level that fades. The stronger of flash and low-health glow goes to
 * the group. With no car, or on disable, the alpha goes to 0.
 */
#include "game/hud/QV_DamageFlash.h"

#include <algorithm>
#include <cmath>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/CanvasGroup.h"

namespace cw {

void QV_DamageFlash::LateUpdate() {
    const TimeState& time = engine().timeState();
    if (time.timeScale == 0) return;
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    if (car != car_.get()) {
        // A new car starts from what it has: being handed one is no hit.
        car_ = car;
        flash_ = phase_ = 0;
        if (car) {
            lastHp_ = car->hp;
            lastArmor_ = car->armor;
        }
    }
    if (!car) {
        Show(0);
        return;
    }
    // Each drop is clamped by itself, so armour gained cannot cancel health lost.
    const float loss = std::max(0.0f, lastHp_ - car->hp) + std::max(0.0f, lastArmor_ - car->armor);
    lastHp_ = car->hp;
    lastArmor_ = car->armor;
    const float dt = time.unscaledDeltaTime;
    flash_ = std::max(0.0f, flash_ - dt / std::max(fadeTime, 1e-3f));
    if (loss > 0) {
        const float strength = std::min(1.0f, loss / std::max(fullFlashLoss, 1e-3f));
        // With the defaults, a loss of 15 gives 0.25 + 0.75 * 0.5 = 0.625. The max keeps a weaker
        // hit from dimming a stronger flash.
        flash_ = std::max(flash_, weakestFlash + (1 - weakestFlash) * strength);
    }
    float glow = 0;
    if (car->hp > 0 && car->hp <= lowHealth) {
        phase_ = std::fmod(phase_ + pulsesPerSecond * dt, 1.0f);
        glow = lowHealthAlpha * (0.6f + 0.4f * std::sin(6.2831853f * phase_));
    }
    Show(std::max(flash_, glow));
}

void QV_DamageFlash::OnDisable() {
    car_ = nullptr;
    flash_ = phase_ = 0;
    Show(0);
}

void QV_DamageFlash::Show(float a) {
    if (group) group->alpha = a;
}

}  // namespace cw
