// The player car's state: health, armor, ramming damage, run score and speed.
#pragma once

#include "platform/content/ProjectSettings.h"
#include "platform/content/Reflect.h"
#include "platform/core/Component.h"

namespace cw {

class VehicleController;

class QV_PlayerManager : public Component {
public:
    Ref<VehicleController> carController;
    float currentScore = 0;
    float speed = 0;  // km/h
    float hp = 50;
    float armor = 50;
    float damage = 50;
    LayerMask takeDamageFromLayer{1};

    static void Reflect(TypeBuilder<QV_PlayerManager>& t);

private:
    bool died = false;
};

}  // namespace cw
