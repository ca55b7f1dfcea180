/*
 * Moves along its own forward axis with scaled frame time; OnEnable starts the timer that removes
 * a miss, and OnTriggerEnter handles the one hit that counts.
 */
#include "game/enemies/QV_ThrowedObject.h"

#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

namespace cw {

void QV_ThrowedObject::OnEnable() { Destroy(&gameObject(), lifeTime); }

void QV_ThrowedObject::Update() {
    transform().Translate(math::Forward * (speed * engine().timeState().deltaTime), Space::Self);
}

void QV_ThrowedObject::OnTriggerEnter(Collider& other) {
    if (hit_) return;
    QV_PlayerManager* p = other.gameObject().GetComponentInParent<QV_PlayerManager>();
    if (!p) return;
    hit_ = true;
    p->ChangeHP(-damage);
    if (ParticleSystem* trail = particle.get()) {
        // Detached before the projectile is destroyed below; as a child the trail would vanish
        // with it.
        trail->transform().SetParent(nullptr, false);
        trail->SetEmissionEnabled(false);
        // Nothing else would ever remove it: let its last particles fade, then go.
        Destroy(&trail->gameObject(), trail->startLifetime.max);
    }
    Destroy(&gameObject());
}

}  // namespace cw
