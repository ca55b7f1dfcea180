// A projectile thrown by an enemy: flies straight ahead, hurts the player's car when one of the
// car's colliders enters its trigger, and disappears on that hit or when its life time is up.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class ParticleSystem;

class QV_ThrowedObject : public Component {
public:
    float speed = 10;    // m/s
    float lifeTime = 3;  // s
    float damage = 10;   // set by the thrower for each throw
    Ref<ParticleSystem> particle;

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;

    static void Reflect(TypeBuilder<QV_ThrowedObject>& t);

private:
    bool hit_ = false;  // several car colliders may enter in one step; the car is hurt once
};

}  // namespace cw
