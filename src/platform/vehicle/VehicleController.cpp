/*
 * Turns driver input into drive, brake and steering on a raycast vehicle at each physics step,
 * then shows the result in lights, sounds and wheel meshes. FixedUpdate first has EnsureVehicle
 * keep or rebuild the vehicle from the active wheels, then works out gear, revs and forces, runs
 * the vehicle's update and writes the outcome into the WheelColliders. LateUpdate reads that
 * state: rpm_ sets the engine pitch, wheel slip the skid sound, wheel poses the meshes. OnDisable
 * gives the vehicle up, and the next physics step after enabling builds a new one.
 */
#include "platform/vehicle/VehicleController.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/content/Content.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/RaycastVehicle.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Light.h"
#include "platform/vehicle/VehicleAudio.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {
namespace {
// Multiplies rad/s into revolutions per minute, about 9.55: 10 rad/s is about 95.5 rpm.
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * std::numbers::pi_v<float>);
}  // namespace

// Index i means the same wheel in wheels, wheelRefs and the vehicle itself, so the three are
// replaced together. An empty vehicle pointer means there is nothing to drive.
struct VehicleDrive {
    std::unique_ptr<RaycastVehicle> vehicle;
    std::vector<WheelCollider*> wheels;
    std::vector<Ref<WheelCollider>> wheelRefs;
    std::vector<std::pair<int, int>> axles;  // left and right wheel of each axle, for the anti-roll bars
    // Every wheel below the car, active or not, as of the scene's hierarchy count `wheelsAt`: the
    // car looks for its wheels every step.
    std::vector<WheelCollider*> allWheels;
    uint64_t wheelsAt = 0;
};

VehicleController::VehicleController() : drive_(std::make_unique<VehicleDrive>()) {}
// Defined here because unique_ptr needs the complete VehicleDrive to delete it, and the header
// only declares that type.
VehicleController::~VehicleController() = default;

void VehicleController::OnEnable() {
    // The source loops but is created silent: UpdateLightsAndSound starts it once engineRunning is
    // set. It is kept through OnDisable, so enabling again reuses it.
    if (engineSound && !engineSource_)
        engineSource_ = CreateAudioSource(gameObject(), "EngineSound", 4, 60, engineSoundVolume, engineSound.get(),
                                          true, false, false);
    if (skidSound && !skidSource_)
        skidSource_ = CreateAudioSource(gameObject(), "SkidSound", 4, 60, 0, skidSound.get(), true, false, false);
    UpdateLightsAndSound();
}

void VehicleController::UpdateLightsAndSound() {
    for (auto& l : lowBeamLights)
        if (l && l->enabled() != lowBeamHeadLightsOn) l->SetEnabled(lowBeamHeadLightsOn);
    if (AudioSource* s = engineSource_.get()) {
        if (!engineRunning) {
            if (s->isPlaying()) s->Stop();
        } else {
            if (!s->isPlaying()) s->Play();
            // Pitch runs from 0.7 at idle to 1.8 at maxRpm; with the default limits, 3700 rpm
            // gives Revs() 0.5 and pitch 1.25.
            s->pitch = 0.7f + 1.1f * Revs();
        }
    }
}

// The worst wheel decides the loudness. With the default volume 0.25, slip 0.4 at 20 km/h gives a
// target of 0.25 * 0.5 * 0.8 = 0.1.
void VehicleController::UpdateSkidSound() {
    AudioSource* s = skidSource_.get();
    if (!s) return;
    float slip = 0;
    if (drive_->vehicle)
        for (const Ref<WheelCollider>& w : drive_->wheelRefs)
            if (w) slip = std::max(slip, w->slip());
    // A little slip is the tyres working; the sound starts where they let go, and a slide at a
    // crawl scrubs more quietly than one at speed. Eased, so that a wheel skipping over a bump
    // does not click it on and off.
    const float target =
        skidSoundVolume * math::Clamp01((slip - 0.1f) / 0.6f) * math::Clamp01(0.3f + std::abs(speedKmh_) / 40);
    // At 60 frames a second this closes a fifth of the gap per frame; the cap at 1 keeps a frame
    // longer than 1/12 s from overshooting the target.
    const float ease = std::min(1.0f, engine().timeState().deltaTime * 12);
    skidLevel_ += (target - skidLevel_) * ease;
    if (skidLevel_ < 0.01f) {
        if (s->isPlaying()) s->Stop();
        return;
    }
    s->volume = skidLevel_;
    s->pitch = 0.9f + 0.25f * slip;
    if (!s->isPlaying()) s->Play();
}

void VehicleController::OnDisable() {
    skidLevel_ = 0;  // a car not driven has no slip to be heard
    if (AudioSource* s = skidSource_.get()) s->Stop();
    // Release needs the vehicle, so it comes before the reset.
    if (drive_->vehicle)
        if (auto* rb = GetComponent<Rigidbody>()) drive_->vehicle->Release(*rb);
    drive_->vehicle.reset();
    speedKmh_ = rpm_ = steerAngle_ = 0;
    gear_ = 0;
}

// True only when a vehicle with at least one wheel is ready for this step. Failing a precondition
// drops the old vehicle, which forces a rebuild once the conditions hold again.
bool VehicleController::EnsureVehicle() {
    VehicleDrive& d = *drive_;
    auto drop = [&] {
        d.vehicle.reset();
        return false;
    };
    Rigidbody* rb = GetComponent<Rigidbody>();
    PhysicsWorld* world = engine().system<PhysicsWorld>();
    if (!rb || !rb->isActiveAndEnabled() || !world) return drop();
    world->Sync();
    if (!RaycastVehicle::CanDrive(*rb)) return drop();
    // The child search is repeated only when the hierarchy count moves. Inactive wheels are cached
    // too, because enabling is tested below at each step.
    if (const uint64_t at = gameObject().scene().hierarchyChanges(); d.wheelsAt != at) {
        d.allWheels = gameObject().GetComponentsInChildren<WheelCollider>(true);
        d.wheelsAt = at;
    }
    std::vector<WheelCollider*> wheels;
    for (WheelCollider* w : d.allWheels)
        if (w->isActiveAndEnabled()) wheels.push_back(w);
    // The vehicle is kept only for the same body and the same wheels in the same order, since the
    // indices are shared. Disabling one of four wheels gives 3 against 4 and so a rebuild.
    bool same = d.vehicle && d.vehicle->Drives(*rb) && wheels.size() == d.wheels.size();
    for (size_t i = 0; same && i < wheels.size(); ++i) same = wheels[i] == d.wheelRefs[i].get();
    uint32_t ground = ~0u;
    if (!wheels.empty()) {
        // What the wheels roll on follows their layer's row of the collision matrix (the game may move them).
        const int layer = std::clamp(wheels[0]->gameObject().layer.get(), 0, 31);
        // The first wheel's layer stands for all wheels; the clamp keeps it a valid index into the
        // 32 rows.
        ground = Content::Of(engine()).project().collisionMask[layer];
    }
    if (same) {
        d.vehicle->SetGroundMask(ground);
        return !wheels.empty();
    }

    d.vehicle.reset();
    d.wheels = wheels;
    d.wheelRefs.assign(wheels.begin(), wheels.end());
    d.axles.clear();
    if (wheels.empty()) return false;
    std::vector<RaycastVehicle::WheelSetup> setup;
    for (WheelCollider* w : wheels) {
        // These values are copied, so a later change to stiffness, damping, friction or
        // rollInfluence waits for the next rebuild.
        RaycastVehicle::WheelSetup s;
        s.position = w->transform().position();
        s.restLength = w->suspensionRestLength;
        s.radius = w->radius;
        s.steer = w->steer;
        s.stiffness = w->suspensionStiffness;
        s.compressionDamping = s.relaxationDamping = w->suspensionDamping;
        s.friction = w->friction;
        s.rollInfluence = rollInfluence;
        setup.push_back(s);
    }
    d.vehicle = RaycastVehicle::Create(*world, *rb, setup);
    d.vehicle->SetGroundMask(ground);
    std::vector<Vec3> local;
    for (int i = 0; i < d.vehicle->wheelCount(); ++i) local.push_back(d.vehicle->wheelLocalPoint(i));
    // Axles: each left wheel with the right wheel nearest along the car.
    for (size_t i = 0; i < local.size(); ++i) {
        // Negative x is left, positive is right, and a wheel at exactly 0 joins no axle. For a
        // left wheel at z 1.3 and right wheels at 1.3 and -1.2, the distances 0 and 2.5 pick the
        // first.
        if (local[i].x >= 0) continue;
        int best = -1;
        for (size_t j = 0; j < local.size(); ++j)
            if (local[j].x > 0 &&
                (best < 0 || std::abs(local[j].z - local[i].z) < std::abs(local[best].z - local[i].z)))
                best = static_cast<int>(j);
        if (best >= 0) d.axles.emplace_back(static_cast<int>(i), best);
    }
    return true;
}

// Torque climbs from 55% at idle to full at peakTorqueRpm, then falls to 70% at maxRpm. With the
// defaults, 2550 rpm is halfway up: 235 * 0.775, about 182 N m. The floors of 1 prevent division
// by zero when two limits coincide.
float VehicleController::EngineTorque(float rpm) const {
    float f;
    if (rpm <= peakTorqueRpm)
        f = math::Lerp(0.55f, 1.0f, (rpm - idleRpm) / std::max(1.0f, peakTorqueRpm - idleRpm));
    else
        f = math::Lerp(1.0f, 0.7f, (rpm - peakTorqueRpm) / std::max(1.0f, maxRpm - peakTorqueRpm));
    return maxEngineTorque * f;
}

// Shifts at most one gear per step. With the defaults, 470 wheel rpm in first is 470 * 3.4 * 3.7,
// about 5913, above 5800, so second takes over at about 3826, clear of the 2600 down-shift point.
void VehicleController::UpdateGear(float wheelRpm) {
    const int n = static_cast<int>(gearRatios.size());
    if (n == 0) return;
    gear_ = std::clamp(gear_, 1, n);
    const float rpm = wheelRpm * gearRatios[gear_ - 1] * finalDriveRatio;
    if (rpm > shiftUpRpm && gear_ < n) {
        ++gear_;
    } else if (gear_ > 1 && rpm < shiftDownRpm) {
        // Only when the lower gear does not throw the engine straight past the up-shift point.
        const float lower = wheelRpm * gearRatios[gear_ - 2] * finalDriveRatio;
        if (lower < shiftUpRpm * 0.95f) --gear_;
    }
}

float VehicleController::Revs() const {
    if (!engineRunning || maxRpm <= idleRpm) return 0;
    return math::Clamp01((rpm_ - idleRpm) / (maxRpm - idleRpm));
}

void VehicleController::FixedUpdate() {
    if (!EnsureVehicle()) return;
    VehicleDrive& d = *drive_;
    RaycastVehicle& v = *d.vehicle;
    v.KeepAwake();
    const float dt = engine().timeState().fixedDeltaTime;
    const Vec3 up = transform().up();
    const Vec3 velocity = v.velocity();
    const float speed = glm::dot(velocity, transform().forward());  // m/s
    speedKmh_ = speed * 3.6f;

    // Without canControl the inputs stay 0, so the steering also runs back to centre.
    float throttleIn = 0, steerIn = 0, handbrakeIn = 0;
    if (canControl) {
        const Input& in = Input::Of(engine());
        throttleIn = std::clamp(in.GetAxis("Vertical"), -1.0f, 1.0f);
        steerIn = std::clamp(in.GetAxis("Horizontal"), -1.0f, 1.0f);
        handbrakeIn = math::Clamp01(std::abs(in.GetAxis("Brake")));
    }
    // Forward input brakes a car rolling backwards; backward input brakes, then reverses.
    float throttle = 0, brake = 0;
    bool reverse = false;
    if (throttleIn > 0.01f) {
        if (speed < -0.5f)
            brake = throttleIn;
        else
            throttle = throttleIn;
    } else if (throttleIn < -0.01f) {
        // Above 0.5 m/s (1.8 km/h) backward input brakes; at or below that it becomes reverse
        // throttle.
        if (speed > 0.5f) {
            brake = -throttleIn;
        } else {
            throttle = -throttleIn;
            reverse = true;
        }
    }
    if (!engineRunning) throttle = 0;

    const int n = v.wheelCount();
    int driven = 0, handbraked = 0;
    float driveRadius = 0;
    for (WheelCollider* w : d.wheels) {
        if (w->drive) {
            ++driven;
            driveRadius += w->radius;
        }
        if (w->handbrake) ++handbraked;
    }
    driveRadius = driven ? driveRadius / driven : 0.35f;
    // Taken from road speed, not wheel spin, so spinning tyres do not raise the revs. 10 m/s on
    // 0.35 m wheels is about 273 rpm.
    const float wheelRpm = std::abs(speed) / std::max(driveRadius, 0.05f) * kRadPerSecToRpm;

    if (!engineRunning)
        gear_ = 0;
    else if (reverse)
        gear_ = -1;
    else if (gear_ <= 0 && (throttle > 0 || speed > 0.5f))
        gear_ = 1;
    if (gear_ >= 1) UpdateGear(wheelRpm);
    const float ratio = gear_ < 0 ? reverseRatio : gear_ >= 1 && !gearRatios.empty() ? gearRatios[gear_ - 1] : 0;
    // The idle floor gives EngineTorque a usable speed at standstill, so the car can pull away.
    rpm_ = engineRunning ? std::max(idleRpm, wheelRpm * ratio * finalDriveRatio) : 0;

    float force = 0;  // N at the contact patches, all driven wheels together
    // Reaching maxRpm or the speed limit cuts the force but leaves throttle set, so the coasting
    // brake below stays off.
    if (throttle > 0 && gear_ != 0 && rpm_ < maxRpm && driven > 0) {
        const float limit = reverse ? reverseTopSpeed : topSpeed;
        if (std::abs(speedKmh_) < limit)
            force = EngineTorque(rpm_) * ratio * finalDriveRatio * drivetrainEfficiency / driveRadius * throttle;
        if (reverse) force = -force;
    }

    float perWheelBrake = brake * brakeForce / std::max(n, 1);
    if (throttle == 0 && brake == 0)
        perWheelBrake = (canControl && engineRunning ? coastBrakeForce : idleBrakeForce) / std::max(n, 1);
    // With the defaults the lock is 34 degrees at rest, 21.5 at 85 km/h and 9 at 170.
    const float limit = math::Lerp(maxSteerAngle, highSpeedSteerAngle, std::abs(speedKmh_) / std::max(topSpeed, 1.0f));
    const float target = steerIn * limit;
    const float maxStep = steerSpeed * dt;
    steerAngle_ += std::clamp(target - steerAngle_, -maxStep, maxStep);

    for (int i = 0; i < n; ++i) {
        WheelCollider& w = *d.wheels[i];
        float b = perWheelBrake;
        // Adds to the foot brake. handbraked counted this same wheel, so it is at least 1 here.
        if (w.handbrake && handbrakeIn > 0) b += handbrakeIn * handbrakeForce / handbraked;
        // Bullet takes the brake as the largest rolling impulse of one step.
        v.SetWheel(i, w.drive ? force / driven : 0, b * dt, w.steer ? glm::radians(steerAngle_) : 0);
    }

    // Anti-roll bars push the more compressed side up and the other side down.
    for (auto [l, r] : d.axles) {
        const RaycastVehicle::WheelState wl = v.wheel(l), wr = v.wheel(r);
        // An airborne wheel counts as uncompressed and receives no force. Compressions of 0.08 and
        // 0.03 m give 0.05 * 9000 = 450 N.
        const float cl = wl.inContact ? wl.restLength - wl.length : 0;
        const float cr = wr.inContact ? wr.restLength - wr.length : 0;
        const float f = (cl - cr) * antiRoll;
        if (f == 0) continue;
        if (wl.inContact) v.ApplyForceAt(up * f, wl.hardPoint);
        if (wr.inContact) v.ApplyForceAt(up * -f, wr.hardPoint);
    }
    v.ApplyCentralForce(-up * (downforce * speed * speed));

    // Runs after the wheel settings and forces are in place; the loop below reads its results.
    v.Update(dt);

    for (int i = 0; i < n; ++i) {
        const RaycastVehicle::WheelState wi = v.wheel(i);
        WheelCollider& w = *d.wheels[i];
        w.grounded_ = wi.inContact;
        w.compression_ = w.grounded_ ? wi.restLength - wi.length : 0;
        w.rpm_ = wi.deltaRotation / dt * kRadPerSecToRpm;
        // Grip 0.7 becomes slip 0.3; a wheel off the ground reports 0, so a jump makes no skid
        // sound.
        w.slip_ = w.grounded_ ? std::clamp(1 - wi.grip, 0.0f, 1.0f) : 0;
    }
}

void VehicleController::LateUpdate() {
    UpdateLightsAndSound();
    UpdateSkidSound();
    VehicleDrive& d = *drive_;
    if (!d.vehicle) return;
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || !d.vehicle->Drives(*rb)) return;
    for (int i = 0; i < d.vehicle->wheelCount(); ++i) {
        // Read through the Ref, because a wheel may have gone since the last physics step.
        WheelCollider* w = d.wheelRefs[i].get();
        if (!w) continue;
        SceneObject* mesh = w->wheelMesh.get();
        if (!mesh) continue;
        Vec3 p;
        Quat q;
        d.vehicle->WheelPose(i, p, q);
        mesh->transform().SetPositionAndRotation(p, q);
    }
}

}  // namespace cw
