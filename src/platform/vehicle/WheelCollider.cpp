/*
 * Lists the wheel settings that data files can fill, by name and pointer to member. The contact,
 * compression and rpm results are not listed, since the car writes them while driving.
 */
#include "platform/vehicle/WheelCollider.h"

#include "platform/content/Reflect.h"

namespace cw {

void WheelCollider::Reflect(TypeBuilder<WheelCollider>& t) {
    t.Field("radius", &WheelCollider::radius)
        .Field("suspensionRestLength", &WheelCollider::suspensionRestLength)
        .Field("suspensionStiffness", &WheelCollider::suspensionStiffness)
        .Field("suspensionDamping", &WheelCollider::suspensionDamping)
        .Field("friction", &WheelCollider::friction)
        .Field("steer", &WheelCollider::steer)
        .Field("drive", &WheelCollider::drive)
        .Field("handbrake", &WheelCollider::handbrake)
        .Field("wheelMesh", &WheelCollider::wheelMesh);
}

}  // namespace cw
