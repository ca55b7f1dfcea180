/*
 * Loads the vehicle catalogue on first request and keeps it for later calls, and turns a stored
 * car index into one that fits the list.
 */
#include "game/data/QV_PlayerVehicles.h"

#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Log.h"

namespace cw {

QV_PlayerVehicles* QV_PlayerVehicles::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_PlayerVehicles>(dynamic_cast<QV_PlayerVehicles*>(LoadResource("QV_PlayerVehicles")));
    return instance.get();
}

int QV_PlayerVehicles::IndexOrFirst(int index, const std::string& who) const {
    // With 3 cars, 2 passes while 3 and -1 both give 0; an empty catalogue also gives 0, which
    // then names no entry.
    if (index >= 0 && index < static_cast<int>(playerVehicles.size())) return index;
    Log::Error(who + ": SelectedPlayerVehicleIndex " + std::to_string(index) +
               " is outside the vehicle catalogue; using car 0");
    return 0;
}

}  // namespace cw
