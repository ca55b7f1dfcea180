#include "game/effects/QV_PadRumble.h"

#include <algorithm>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace cw {

void QV_PadRumble::Pulse(float strength) { Rumble(strength * gain); }

void QV_PadRumble::Rumble(float strength) {
    Input& input = Input::Of(engine());
    if (input.lastDevice() != Input::Device::Controller) return;
    const float s = std::clamp(strength, 0.0f, 1.0f);
    if (!(s > 0)) return;
    // The heavy motor carries the weight of a hit, the light one its edge.
    input.RequestRumble(s, 0.5f * s, shortest + (longest - shortest) * s);
}

void QV_PadRumble::LateUpdate() {
    if (engine().timeState().timeScale == 0) return;
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    if (car != car_.get()) {  // a new car starts from what it has
        car_ = car;
        if (car) {
            lastHp_ = car->hp;
            lastArmor_ = car->armor;
        }
    }
    if (!car) return;
    const float loss = std::max(0.0f, lastHp_ - car->hp) + std::max(0.0f, lastArmor_ - car->armor);
    lastHp_ = car->hp;
    lastArmor_ = car->armor;
    if (loss > 0) Rumble(loss / std::max(fullDamageLoss, 1e-3f));
}

}  // namespace cw
