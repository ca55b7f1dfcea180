// Added to the player's car by QV_HitFeedback: reports the car's hard contacts with anything but
// zombies, which have their own hit and crunch sounds.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class QV_HitFeedback;

class QV_CarImpacts : public Component {
public:
    Ref<QV_HitFeedback> feedback;

    // Speed (m/s) into a contact, with what runs along the car's up axis left out: landings and
    // things dropped on the roof are not hits.
    static float ContactSpeed(const Collision& collision, const Vec3& up);

    void OnCollisionEnter(const Collision& collision) override;

    static void Reflect(TypeBuilder<QV_CarImpacts>&) {}
};

}  // namespace cw
