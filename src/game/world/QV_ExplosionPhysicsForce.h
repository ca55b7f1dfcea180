// On an explosion effect: one frame after it appears, pushes every rigid body within 10 m away.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace cw {

class QV_ExplosionPhysicsForce : public Component {
public:
    static constexpr float Radius = 10;          // m
    static constexpr float UpwardsModifier = 1;  // m

    float explosionForce = 4;

    void Start() override;

    static void Reflect(TypeBuilder<QV_ExplosionPhysicsForce>& t);

private:
    Routine Push();
};

}  // namespace cw
