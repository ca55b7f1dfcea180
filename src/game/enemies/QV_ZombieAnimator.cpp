#include "game/enemies/QV_ZombieAnimator.h"

#include "platform/content/Reflect.h"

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

void QV_ZombieAnimator::Reflect(TypeBuilder<QV_ZombieAnimator>& t) {
    t.Field("animator", &QV_ZombieAnimator::animator)
        .Field("moving", &QV_ZombieAnimator::moving)
        .Field("attacking", &QV_ZombieAnimator::attacking)
        .Field("dying", &QV_ZombieAnimator::dying)
        .Field("hit", &QV_ZombieAnimator::hit)
        .Field("standingUp", &QV_ZombieAnimator::standingUp)
        .Op("WalkingAnim", &QV_ZombieAnimator::WalkingAnim)
        .Op("AttackAnim", &QV_ZombieAnimator::AttackAnim)
        .Op("DyingAnim", &QV_ZombieAnimator::DyingAnim)
        .Op("OnHitAnim", &QV_ZombieAnimator::OnHitAnim)
        .Op("OnStandingUpAnim", &QV_ZombieAnimator::OnStandingUpAnim);
}

}  // namespace cw
