/*
 * Passes the speed of the car's new contacts to the feedback component, dropping contacts with
 * enemies and those that come before `feedback` is set.
 */
#include "game/effects/QV_CarImpacts.h"

#include <cmath>

#include "game/effects/QV_HitFeedback.h"
#include "game/enemies/QV_Enemy.h"
#include "platform/physics/Collision.h"

namespace cw {

float QV_CarImpacts::ContactSpeed(const Collision& collision, const Vec3& up) {
    if (collision.contacts.empty()) return 0;
    const Vec3 n = collision.contacts.front().normal;
    // Weighs the speed by how far the normal leans from the up axis: a wall at 90 degrees counts
    // in full, one at 60 degrees half, and a landing straight along the axis 0.
    const Vec3 v = collision.relativeVelocity * (1.0f - std::fabs(glm::dot(up, n)));
    return std::fabs(glm::dot(v, n));
}

void QV_CarImpacts::OnCollisionEnter(const Collision& collision) {
    if (!feedback || !collision.gameObject) return;
    if (collision.gameObject->GetComponentInParent<QV_Enemy>()) return;
    feedback->CarHit(ContactSpeed(collision, transform().up()));
}

}  // namespace cw
