// VehicleController: the driving component on a car's root object. It takes driver input only
// while canControl, and drives only while engineRunning.
#pragma once

#include "platform/content/Reflect.h"
#include "platform/core/Component.h"

namespace cw {

class VehicleController : public Component {
public:
    Ref<SceneObject> chassis;          // the car body; weapons without a mount parent go under it
    bool lowBeamHeadLightsOn = false;  // switches the car's low-beam lights
    bool canControl = false;           // takes input from the "Vertical", "Horizontal" and "Brake" axes
    bool engineRunning = false;
    Color paintColor{0, 0, 0, 0};  // a = 0: no saved paint applied

    static void Reflect(TypeBuilder<VehicleController>& t);
};

}  // namespace cw
