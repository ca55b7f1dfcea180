// WheelCollider: one wheel of a car, on a child object of the car's VehicleController. The
// object's position is where the suspension is attached to the body; the wheel hangs
// suspensionRestLength below it (along the car's down axis) when unloaded.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class WheelCollider : public Component {
public:
    float radius = 0.35f;               // m
    float suspensionRestLength = 0.3f;  // m, from the attachment to the wheel centre, unloaded
    float suspensionStiffness = 25;     // N per m of compression per kg of car (1/s^2)
    float suspensionDamping = 3.5f;     // N per m/s of suspension speed per kg of car (1/s)
    float friction = 1.6f;              // tyre grip: largest friction force over load
    bool steer = false;
    bool drive = false;
    bool handbrake = false;
    Ref<SceneObject> wheelMesh;  // turned and spun with the wheel; keeps its own scale

    // Filled by the car each physics step.
    bool isGrounded() const { return grounded_; }
    float compression() const { return compression_; }  // m the suspension is shorter than at rest
    float rpm() const { return rpm_; }
    // 0 while the tyre holds the road (or is off it), toward 1 the more it slides or spins.
    float slip() const { return slip_; }

    static void Reflect(TypeBuilder<WheelCollider>& t);

private:
    friend class VehicleController;
    bool grounded_ = false;
    float compression_ = 0;
    float rpm_ = 0;
    float slip_ = 0;
};

}  // namespace cw
