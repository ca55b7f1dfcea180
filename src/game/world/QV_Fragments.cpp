/*
 * Awake makes the piece kinematic and puts it to sleep; a collision that passes the speed and
 * layer checks makes it dynamic again.
 */
#include "game/world/QV_Fragments.h"

#include "platform/content/ProjectSettings.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_Fragments::Awake() {
    rigid = Ref<Rigidbody>(GetComponent<Rigidbody>());
    if (!rigid) return;
    rigid->SetKinematic(true);
    rigid->Sleep();
}

void QV_Fragments::OnCollisionEnter(const Collision& collision) {
    const Vec3 v = collision.relativeVelocity;
    // The squared limit is 0.0025, so a contact at 0.04 m/s (0.0016) is ignored.
    if (glm::dot(v, v) < ReleaseSpeed * ReleaseSpeed) return;  // squared: exact at the threshold
    const SceneObject* other = collision.gameObject.get();
    if (!other || other->layer == LayerMask::NameToLayer(engine(), FragmentLayer)) return;
    if (rigid) rigid->SetKinematic(false);
}

}  // namespace cw
