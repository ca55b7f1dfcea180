#include "game/world/QV_BreakableRelease.h"

#include "game/world/QV_Fragments.h"
#include "platform/content/ProjectSettings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_BreakableRelease::OnTriggerEnter(Collider& other) {
    // Only what moves on its own breaks the object: not its own pieces, not the static world.
    if (other.gameObject().layer == LayerMask::NameToLayer(engine(), QV_Fragments::FragmentLayer)) return;
    const Rigidbody* body = other.attachedRigidbody();
    if (!body || body->isKinematic) return;
    Transform* root = transform().parent();
    SceneObject& breakable = root ? root->gameObject() : gameObject();
    for (QV_Fragments* piece : breakable.GetComponentsInChildren<QV_Fragments>())
        if (piece->rigid) {
            piece->rigid->SetKinematic(false);
            piece->rigid->WakeUp();
        }
}

}  // namespace cw
