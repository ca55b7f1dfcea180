// Rigidbody: makes its object (and the solid colliders below it) a simulated body. The body's
// pose is the object's transform; poses moved by code are taken over before each physics step.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/WatchedField.h"

namespace cw {

struct BodyRec;

enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

class Rigidbody : public Component {
public:
    // Settings: a write tells the physics world, which takes the body's settings in at the next step.
    template <class T>
    using Setting = WatchedField<T, Rigidbody>;
    Setting<float> mass{this, 1};             // kg
    Setting<float> drag{this, 0};             // 1/s: linear velocity lost per second, as in v /= 1 + drag * dt
    Setting<float> angularDrag{this, 0.05f};  // 1/s, likewise for the angular velocity
    Setting<bool> useGravity{this, true};
    Setting<bool> isKinematic{this, false};  // moved only by code; pushes dynamic bodies, is never pushed
    Setting<bool> freezeRotationX{this, false}, freezeRotationY{this, false}, freezeRotationZ{this, false};  // world axes
    Setting<Vec3> centerOfMass{this, Vec3(0)};  // m, in the object's local frame

    Vec3 velocity() const;  // m/s
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // rad/s
    void SetAngularVelocity(const Vec3& w);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // A push away from `centre` that falls off linearly to nothing at `radius` (no effect beyond it).
    // upwardsModifier lowers the centre used for the direction by that many metres, adding lift.
    void AddExplosionForce(float force, const Vec3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);
    void SetKinematic(bool kinematic);
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    // World position of the centre of mass.
    Vec3 worldCenterOfMass() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;
    friend struct PhysicsWorldImpl;
    template <class, class>
    friend class WatchedField;
    void OnFieldWritten();
    // State kept while the body is not in the world (before its first step, or disabled).
    Vec3 velocity_{0}, angularVelocity_{0};
    Vec3 pendingForce_{0}, pendingImpulse_{0}, pendingTorque_{0}, pendingAngularImpulse_{0};
    bool sleepRequested_ = false;
    BodyRec* record_ = nullptr;  // the world's record while registered
};

}  // namespace cw
