/*
 * Waits in LateUpdate until the QV_Enemy found in Awake has died, then once makes the body
 * kinematic and switches off its solid colliders, leaving triggers as they are.
 */
#include "game/enemies/QV_EnemyCorpse.h"

#include "game/enemies/QV_Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_EnemyCorpse::Awake() { enemy = Ref<QV_Enemy>(GetComponent<QV_Enemy>()); }

void QV_EnemyCorpse::LateUpdate() {
    if (laidDown || !enemy || !enemy->died) return;
    laidDown = true;
    if (Rigidbody* body = GetComponent<Rigidbody>()) body->SetKinematic(true);  // nothing holds it up now
    for (Collider* c : gameObject().GetComponentsInChildren<Collider>())
        if (!c->isTrigger) c->SetEnabled(false);
}

}  // namespace cw
