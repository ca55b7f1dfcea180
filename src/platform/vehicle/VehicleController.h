// VehicleController: the driving component on a car's root object, beside its Rigidbody. While
// enabled it drives a raycast vehicle built from the WheelCollider children. It takes driver input
// only while canControl, and drives only while engineRunning; otherwise the car rolls to a stop.
#pragma once

#include <memory>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioClip;
class AudioSource;
class Light;
class WheelCollider;
struct VehicleDrive;

class VehicleController : public Component {
public:
    VehicleController();
    ~VehicleController() override;

    Ref<SceneObject> chassis;          // the car body; weapons without a mount parent go under it
    bool lowBeamHeadLightsOn = false;  // switches the car's low-beam lights
    bool canControl = false;           // takes input from the "Vertical", "Horizontal" and "Brake" axes
    bool engineRunning = false;
    Color paintColor{0, 0, 0, 0};  // a = 0: no saved paint applied
    std::vector<Ref<Light>> lowBeamLights;  // follow lowBeamHeadLightsOn
    Ref<AudioClip> engineSound;             // a seamless loop; its pitch follows the revs
    float engineSoundVolume = 0.6f;         // 0..1
    Ref<AudioClip> skidSound;               // a seamless loop, heard while the tyres slide or spin
    float skidSoundVolume = 0.25f;          // 0..1, at a full slide at speed

    // Engine and gearbox.
    float maxEngineTorque = 235;                                    // N m at peakTorqueRpm
    float idleRpm = 900;                                            // rpm
    float peakTorqueRpm = 4200;                                     // rpm
    float maxRpm = 6500;                                            // rpm; no drive above it
    std::vector<float> gearRatios{3.4f, 2.2f, 1.55f, 1.2f, 0.95f};  // forward gears, first to top
    float reverseRatio = 3.2f;
    float finalDriveRatio = 3.7f;
    float drivetrainEfficiency = 0.85f;  // 0..1
    float shiftUpRpm = 5800;             // rpm
    float shiftDownRpm = 2600;           // rpm
    float topSpeed = 170;                // km/h; forward drive stops there
    float reverseTopSpeed = 35;          // km/h
    // Steering.
    float maxSteerAngle = 34;       // degrees at standstill
    float highSpeedSteerAngle = 9;  // degrees at topSpeed; in between the lock narrows linearly
    float steerSpeed = 160;         // degrees per second the wheels turn toward the wanted angle
    // Brakes and resistances.
    float brakeForce = 11000;     // N over all wheels at full brake
    float handbrakeForce = 7000;  // N over the handbrake wheels
    float coastBrakeForce = 500;  // N: engine braking and rolling resistance without throttle
    float idleBrakeForce = 3500;  // N while no driver controls the car or the engine is off
    // Body.
    float antiRoll = 9000;        // N per m of compression difference across an axle
    float downforce = 1.5f;       // N per (m/s)^2 of forward speed
    float rollInfluence = 0.15f;  // 0..1: how much side grip rolls the body (0 none)

    // Signed forward speed in km/h (negative when reversing).
    float SpeedKmh() const { return speedKmh_; }
    // Engine speed between idle (0) and the limiter (1), for the engine sound.
    float Revs() const;
    float Rpm() const { return rpm_; }
    // -1 reverse, 0 neutral (engine off), 1.. forward gears.
    int Gear() const { return gear_; }
    float steerAngle() const { return steerAngle_; }  // degrees, positive to the right

    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<VehicleController>& t);

private:
    bool EnsureVehicle();
    float EngineTorque(float rpm) const;
    void UpdateGear(float wheelRpm);
    void UpdateLightsAndSound();
    void UpdateSkidSound();

    std::unique_ptr<VehicleDrive> drive_;
    float speedKmh_ = 0, rpm_ = 0, steerAngle_ = 0;
    int gear_ = 0;
    Ref<AudioSource> engineSource_;
    Ref<AudioSource> skidSource_;
    float skidLevel_ = 0;  // the skid sound's volume, eased toward what the tyres do
};

}  // namespace cw
