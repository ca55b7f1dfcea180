#include "platform/vehicle/VehicleController.h"

namespace cw {

void VehicleController::Reflect(TypeBuilder<VehicleController>& t) {
    t.Field("chassis", &VehicleController::chassis)
        .Field("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn)
        .Field("canControl", &VehicleController::canControl)
        .Field("engineRunning", &VehicleController::engineRunning);
}

CW_REGISTER_COMPONENT(VehicleController)

}  // namespace cw
