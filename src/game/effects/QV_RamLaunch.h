// On a zombie template, after its QV_Enemy: when a contact with the player's car is the blow that
// kills it, the body is thrown along the car's velocity, lifted and tumbling about the axis
// across the car's path, and lands and lies where it falls until the enemy removes itself. The
// body moves to the `corpseLayer`, which meets only the ground, so the car drives on through and
// the flight pushes nobody; it also tells the level's QV_HitFeedback (crunch, shake).
#pragma once

#include <string>

#include "platform/content/Reflect.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class QV_Enemy;
class Rigidbody;

class QV_RamLaunch : public Component {
public:
    float carSpeedFactor = 1.5f;  // share of the car's velocity the body takes: it flies off ahead
    float lift = 6.5f;            // m/s upward on top
    float spin = 9;                // rad/s of tumble
    std::string corpseLayer = "Corpse";

    // The launch velocity for a car moving at `carVelocity`.
    Vec3 LaunchVelocity(const Vec3& carVelocity) const;

    bool launched() const { return launched_; }

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_RamLaunch>& t);

private:
    void Launch(const Vec3& carVelocity);
    Ref<QV_Enemy> enemy_;
    Ref<Rigidbody> rigid_;
    bool aliveBeforeStep_ = true;
    bool launched_ = false;
};

}  // namespace cw
