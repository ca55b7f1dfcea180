// RaycastVehicle: a body held up by wheels whose suspension casts rays down through the world
// (never at the body itself). Made on a simulated Rigidbody; the driving code sets each wheel's
// drive, brake and steering and updates it once per fixed step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace cw {

class PhysicsWorld;
class Rigidbody;
struct RaycastVehicleParts;

class RaycastVehicle {
public:
    struct WheelSetup {
        Vec3 position{0};  // world point where the suspension is attached, as the body stands now
        float restLength = 0.3f, radius = 0.35f;
        bool steer = false;
        float stiffness = 20, compressionDamping = 2, relaxationDamping = 2;
        float maxForce = 1e7f;  // N, the most the suspension pushes
        float friction = 1, rollInfluence = 0.1f;
    };
    struct WheelState {
        bool inContact = false;
        float restLength = 0, length = 0;  // suspension, at rest and now
        Vec3 hardPoint{0};                 // world attachment point
        float deltaRotation = 0;           // radians turned in the last update
        float grip = 1;                    // 1 while the tyre holds; below as it slides (the share of the
                                           // wanted friction it could give)
    };

    // Whether the body is simulated now (in the world and not kinematic).
    static bool CanDrive(const Rigidbody& rb);
    // Null unless CanDrive.
    static std::unique_ptr<RaycastVehicle> Create(PhysicsWorld& world, Rigidbody& rb,
                                                  const std::vector<WheelSetup>& wheels);
    ~RaycastVehicle();

    // Still the body the world simulates for `rb` (it is a new one after the body left the world).
    bool Drives(const Rigidbody& rb) const;
    // Lets the body sleep again, when it is still `rb`'s.
    void Release(const Rigidbody& rb);

    void SetGroundMask(uint32_t layers);  // what the wheels roll on
    int wheelCount() const;
    Vec3 wheelLocalPoint(int i) const;  // attachment point in the body's frame
    WheelState wheel(int i) const;
    void SetWheel(int i, float engineForce, float brakeImpulse, float steeringRadians);

    void KeepAwake();
    Vec3 velocity() const;
    void ApplyForceAt(const Vec3& force, const Vec3& worldPoint);
    void ApplyCentralForce(const Vec3& force);
    void Update(float dt);
    // The wheel's world pose, turned and steered.
    void WheelPose(int i, Vec3& position, Quat& rotation);

private:
    explicit RaycastVehicle(std::unique_ptr<RaycastVehicleParts> parts);
    std::unique_ptr<RaycastVehicleParts> parts_;
};

}  // namespace cw
