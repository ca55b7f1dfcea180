// Turns the enemy's messages into animator states: each operation makes every animator of the
// enemy play one named state.
#pragma once

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_ZombieAnimator : public Component {
public:
    std::vector<Ref<Animator>> animator;
    std::string moving = "Walking";
    std::string attacking = "Attacking";
    std::string dying = "Dying";
    std::string hit = "Hit";
    std::string standingUp = "Standing Up";

    void Start() override;

    void WalkingAnim();
    void AttackAnim();
    void DyingAnim();
    void OnHitAnim();
    void OnStandingUpAnim();

    static void Reflect(TypeBuilder<QV_ZombieAnimator>& t);

private:
    void PlayAll(const std::string& state);
};

}  // namespace cw
