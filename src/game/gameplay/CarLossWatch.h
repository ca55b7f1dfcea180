// What the run's car lost in health and armour since it was last looked at, for effects that
// answer a hit (a flash, a rumble). Handed a new car, it starts from what that car has: being
// given a car is no hit.
#pragma once

#include <algorithm>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Ref.h"

namespace cw {

class CarLossWatch {
public:
    struct Look {
        QV_PlayerManager* car = nullptr;  // the run's car now, if any
        bool newCar = false;              // another car than at the last look
        float loss = 0;                   // health and armour lost since then
    };

    Look Take() {
        QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
        Look look;
        look.car = gm ? gm->playerVehicle.get() : nullptr;
        look.newCar = look.car != car_.get();
        if (look.newCar) {
            car_ = look.car;
            if (look.car) hp_ = look.car->hp, armor_ = look.car->armor;
        }
        if (!look.car) return look;
        look.loss = std::max(0.0f, hp_ - look.car->hp) + std::max(0.0f, armor_ - look.car->armor);
        hp_ = look.car->hp;
        armor_ = look.car->armor;
        return look;
    }
    void Forget() { car_ = nullptr; }

private:
    Ref<QV_PlayerManager> car_;
    float hp_ = 0, armor_ = 0;
};

}  // namespace cw
