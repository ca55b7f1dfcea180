#include "game/effects/QV_RamLaunch.h"

#include "game/effects/QV_HitFeedback.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/content/ProjectSettings.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_RamLaunch::Awake() {
    enemy_ = GetComponent<QV_Enemy>();
    rigid_ = GetComponent<Rigidbody>();
}

// Contacts are told after the step's FixedUpdate: what this saw then is the state before the blow.
void QV_RamLaunch::FixedUpdate() { aliveBeforeStep_ = enemy_ && !enemy_->died; }

void QV_RamLaunch::OnCollisionEnter(const Collision& collision) {
    if (launched_ || !aliveBeforeStep_ || !enemy_ || !enemy_->died || !collision.gameObject) return;
    QV_PlayerManager* car = collision.gameObject->GetComponentInParent<QV_PlayerManager>();
    if (!car) return;
    Rigidbody* carBody = car->GetComponent<Rigidbody>();
    Launch(carBody ? carBody->velocity() : Vec3(0));
    if (auto* feedback = gameObject().scene().FindFirstObjectOfType<QV_HitFeedback>()) feedback->RamKill(*enemy_);
}

Vec3 QV_RamLaunch::LaunchVelocity(const Vec3& carVelocity) const {
    Vec3 flat = carVelocity;
    flat.y = std::max(flat.y, 0.0f);
    return flat * carSpeedFactor + math::Up * lift;
}

void QV_RamLaunch::Launch(const Vec3& carVelocity) {
    launched_ = true;
    if (const int layer = LayerMask::NameToLayer(corpseLayer); layer >= 0)
        for (Collider* c : gameObject().GetComponentsInChildren<Collider>()) c->gameObject().layer = layer;
    if (!rigid_) return;
    rigid_->freezeRotationX = rigid_->freezeRotationY = rigid_->freezeRotationZ = false;
    rigid_->SetVelocity(LaunchVelocity(carVelocity));
    // Tumble head over heels: about the horizontal axis across the car's path.
    Vec3 across = glm::cross(math::Up, Vec3(carVelocity.x, 0, carVelocity.z));
    const float len = glm::length(across);
    across = len > 1e-4f ? across / len : transform().right();
    rigid_->SetAngularVelocity(across * spin);
}

void QV_RamLaunch::Reflect(TypeBuilder<QV_RamLaunch>& t) {
    t.Field("carSpeedFactor", &QV_RamLaunch::carSpeedFactor)
        .Field("lift", &QV_RamLaunch::lift)
        .Field("spin", &QV_RamLaunch::spin)
        .Field("corpseLayer", &QV_RamLaunch::corpseLayer);
}

CW_REGISTER_COMPONENT(QV_RamLaunch)

}  // namespace cw
