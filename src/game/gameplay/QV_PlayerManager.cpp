#include "game/gameplay/QV_PlayerManager.h"

#include "platform/vehicle/VehicleController.h"

namespace cw {

void QV_PlayerManager::Reflect(TypeBuilder<QV_PlayerManager>& t) {
    t.Field("currentScore", &QV_PlayerManager::currentScore)
        .Field("speed", &QV_PlayerManager::speed)
        .Field("hp", &QV_PlayerManager::hp)
        .Field("armor", &QV_PlayerManager::armor)
        .Field("damage", &QV_PlayerManager::damage)
        .Field("takeDamageFromLayer", &QV_PlayerManager::takeDamageFromLayer);
}

CW_REGISTER_COMPONENT(QV_PlayerManager)

}  // namespace cw
