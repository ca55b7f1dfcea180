// The fields and operations the vehicle components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "platform/audio/AudioClip.h"
#include "platform/content/Reflect.h"
#include "platform/render/Light.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {

// Ties each name to a member pointer, so the string is separate from the C++ name and must stay
// the same when a member is renamed. paintColor is the one public field not listed; the private
// running state, such as speed and gear, is not listed either. FixedUpdate reads the engine,
// steering and brake values at each step, so changes act at the next one. rollInfluence is copied
// when the vehicle is built, and the sound clips and engineSoundVolume are used when OnEnable
// creates a source.
void VehicleController::Reflect(TypeBuilder<VehicleController>& t) {
    t.Field("chassis", &VehicleController::chassis)
        .Field("lowBeamHeadLightsOn", &VehicleController::lowBeamHeadLightsOn)
        .Field("canControl", &VehicleController::canControl)
        .Field("engineRunning", &VehicleController::engineRunning)
        .Field("lowBeamLights", &VehicleController::lowBeamLights)
        .Field("engineSound", &VehicleController::engineSound)
        .Field("engineSoundVolume", &VehicleController::engineSoundVolume)
        .Field("skidSound", &VehicleController::skidSound)
        .Field("skidSoundVolume", &VehicleController::skidSoundVolume)
        .Field("maxEngineTorque", &VehicleController::maxEngineTorque)
        .Field("idleRpm", &VehicleController::idleRpm)
        .Field("peakTorqueRpm", &VehicleController::peakTorqueRpm)
        .Field("maxRpm", &VehicleController::maxRpm)
        .Field("gearRatios", &VehicleController::gearRatios)
        .Field("reverseRatio", &VehicleController::reverseRatio)
        .Field("finalDriveRatio", &VehicleController::finalDriveRatio)
        .Field("drivetrainEfficiency", &VehicleController::drivetrainEfficiency)
        .Field("shiftUpRpm", &VehicleController::shiftUpRpm)
        .Field("shiftDownRpm", &VehicleController::shiftDownRpm)
        .Field("topSpeed", &VehicleController::topSpeed)
        .Field("reverseTopSpeed", &VehicleController::reverseTopSpeed)
        .Field("maxSteerAngle", &VehicleController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &VehicleController::highSpeedSteerAngle)
        .Field("steerSpeed", &VehicleController::steerSpeed)
        .Field("brakeForce", &VehicleController::brakeForce)
        .Field("handbrakeForce", &VehicleController::handbrakeForce)
        .Field("coastBrakeForce", &VehicleController::coastBrakeForce)
        .Field("idleBrakeForce", &VehicleController::idleBrakeForce)
        .Field("antiRoll", &VehicleController::antiRoll)
        .Field("downforce", &VehicleController::downforce)
        .Field("rollInfluence", &VehicleController::rollInfluence);
}

// drive and handbrake are read at each physics step, so switching them acts at the next one. The
// suspension values and friction are copied when EnsureVehicle builds the vehicle and wait for a
// rebuild, for example when a wheel is disabled. radius is used both ways: copied at the build and
// averaged over the driven wheels at each step. The private results, such as slip_, are written by
// FixedUpdate and are not offered.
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
