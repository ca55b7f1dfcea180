#include "game/effects/QV_RamLaunch.h"

#include <algorithm>
#include <cmath>

#include "game/effects/QV_HitFeedback.h"
#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_RamLaunch::Awake() { enemy_ = GetComponent<QV_Enemy>(); }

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
    if (!body) return;
    // The flight object stands where the enemy's root is, so the body keeps its local pose and
    // its animator goes on as before.
    SceneObject* flight = gameObject().scene().CreateObject(gameObject().name + " (flying)");
    flight->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    body->SetParent(&flight->transform(), true);
    flight_ = flight;
    Destroy(flight, removeAfter);

    start_ = transform().position();
    startRotation_ = transform().rotation();
    velocity_ = LaunchVelocity(carVelocity);
    flightTime_ = gravity > 0 ? 2 * std::max(velocity_.y, 0.0f) / gravity : 0;
    turns_ = std::max(1.0f, std::round(spin * flightTime_ / 6.2831853f));
    // Head over heels: about the horizontal axis across the car's path.
    const Vec3 across = glm::cross(math::Up, Vec3(carVelocity.x, 0, carVelocity.z));
    axis_ = glm::length(across) > 1e-4f ? glm::normalize(across) : transform().right();
}

// Scaled time: a pause holds the body in the air.
void QV_RamLaunch::Update() {
    if (!flight_ || landed()) return;
    t_ = std::min(t_ + engine().timeState().deltaTime, flightTime_);
    const Vec3 p = start_ + velocity_ * t_ - math::Up * (0.5f * gravity * t_ * t_);
    const float angle = flightTime_ > 0 ? 6.2831853f * turns_ * t_ / flightTime_ : 0;
    flight_->transform().SetPositionAndRotation(p, glm::angleAxis(angle, axis_) * startRotation_);
}

}  // namespace cw
