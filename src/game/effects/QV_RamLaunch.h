// On a zombie template, after its QV_Enemy: when a contact with the player's car is the blow that
// kills it, its `body` (the model) is thrown along the car's velocity, lifted and tumbling head
// over heels, and lands and lies where it falls until the enemy removes itself. Only the look
// flies: the body is moved into an object of its own, turned whole turns so that it lands the
// way its dying animation lays it, and the enemy's physics stay exactly as they were, so a run
// plays out the same with and without the effect. It also tells the level's QV_HitFeedback.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class QV_Enemy;

class QV_RamLaunch : public Component {
public:
    Ref<Transform> body;
    float carSpeedFactor = 1.5f;  // share of the car's velocity the body takes: it flies off ahead
    float lift = 6.5f;            // m/s upward on top
    float spin = 9;               // rad/s of tumble, rounded to whole turns over the flight
    float gravity = 9.81f;        // m/s²
    float removeAfter = 5;        // s: the enemy's own removal after its death

    // The launch velocity for a car moving at `carVelocity`.
    Vec3 LaunchVelocity(const Vec3& carVelocity) const;

    bool launched() const { return launched_; }
    bool landed() const { return launched_ && t_ >= flightTime_; }
    float flightTime() const { return flightTime_; }
    const Vec3& velocity() const { return velocity_; }  // of the throw

    void Awake() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_RamLaunch>& t);

private:
    void Launch(const Vec3& carVelocity);
    Ref<QV_Enemy> enemy_;
    Ref<SceneObject> flight_;
    bool aliveBeforeStep_ = true;
    bool launched_ = false;
    Vec3 start_{0};
    Quat startRotation_{1, 0, 0, 0};
    Vec3 velocity_{0};
    Vec3 axis_{1, 0, 0};
    float turns_ = 1;
    float flightTime_ = 0;
    float t_ = 0;
};

}  // namespace cw
