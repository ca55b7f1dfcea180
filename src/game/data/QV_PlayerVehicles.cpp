#include "game/data/QV_PlayerVehicles.h"

#include "game/gameplay/QV_PlayerManager.h"

namespace cw {

void QV_PlayerVehicles::SelectablePlayerVehicles::Reflect(TypeBuilder<SelectablePlayerVehicles>& t) {
    t.Field("vehicle", &SelectablePlayerVehicles::vehicle)
        .Field("price", &SelectablePlayerVehicles::price)
        .Field("unlocked", &SelectablePlayerVehicles::unlocked);
}

void QV_PlayerVehicles::Reflect(TypeBuilder<QV_PlayerVehicles>& t) {
    t.Field("playerVehicles", &QV_PlayerVehicles::playerVehicles, kMostVehicles);
}

QV_PlayerVehicles* QV_PlayerVehicles::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_PlayerVehicles>(dynamic_cast<QV_PlayerVehicles*>(LoadResource("QV_PlayerVehicles")));
    return instance.get();
}

CW_REGISTER_DATA_ASSET(QV_PlayerVehicles)

}  // namespace cw
