#include "game/enemies/QV_ZombieAnimator.h"

namespace cw {

void QV_ZombieAnimator::Start() {
    // An empty list means "every animator of this enemy", counted once, on active objects only.
    if (!animator.empty()) return;
    for (Animator* a : gameObject().GetComponentsInChildren<Animator>()) animator.emplace_back(a);
}

void QV_ZombieAnimator::PlayAll(const std::string& state) {
    for (auto& a : animator)
        if (a) a->Play(state);
}

void QV_ZombieAnimator::WalkingAnim() { PlayAll(moving); }
void QV_ZombieAnimator::AttackAnim() { PlayAll(attacking); }
void QV_ZombieAnimator::DyingAnim() { PlayAll(dying); }
void QV_ZombieAnimator::OnHitAnim() { PlayAll(hit); }
void QV_ZombieAnimator::OnStandingUpAnim() { PlayAll(standingUp); }

}  // namespace cw
