/*
 * Makes the car and wheel components known to a type registry under the names by which data refers
 * to them.
 */
#include "platform/vehicle/VehicleTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {

void RegisterVehicleTypes(TypeRegistry& types) {
    RegisterComponentType<VehicleController>(types, "VehicleController");
    RegisterComponentType<WheelCollider>(types, "WheelCollider");
}

}  // namespace cw
