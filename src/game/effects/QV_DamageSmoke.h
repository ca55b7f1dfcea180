// Smoke from under the bonnet as the player's car loses health, on an object below the car with
// a ParticleSystem (whose own emission switch it sets): none while the health is above
// `lightBelow` of what it was at the start, thin and pale below that, thickening and darkening to
// `heavyRate` and `heavyColor` at `heavyBelow` and under.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/SceneObject.h"

namespace cw {

class ParticleSystem;
class QV_PlayerManager;

class QV_DamageSmoke : public Component {
public:
    float lightBelow = 0.6f;
    float heavyBelow = 0.25f;
    float lightRate = 5;   // particles per second
    float heavyRate = 30;  // particles per second
    Color lightColor{0.8f, 0.8f, 0.78f, 0.6f};
    Color heavyColor{0.08f, 0.08f, 0.08f, 0.85f};

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_DamageSmoke>& t);

private:
    Ref<QV_PlayerManager> player_;
    Ref<ParticleSystem> smoke_;
    float full_ = 0;  // the most health seen: what "full" is for this car
};

}  // namespace cw
