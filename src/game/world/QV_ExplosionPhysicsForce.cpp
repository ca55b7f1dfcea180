/*
 * Start launches a routine that waits one frame, gathers the distinct rigid bodies in a sphere
 * around the object, then gives each one impulse.
 */
#include "game/world/QV_ExplosionPhysicsForce.h"

#include <algorithm>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cw {

void QV_ExplosionPhysicsForce::Start() { StartRoutine(Push()); }

Routine QV_ExplosionPhysicsForce::Push() {
    co_await NextFrame();
    // Read after the wait, so a position set during the effect's first frame counts.
    const Vec3 centre = transform().position();
    // A body with several colliders in range is pushed once.
    std::vector<Rigidbody*> bodies;
    for (Collider* c : PhysicsWorld::Of(engine()).OverlapSphere(centre, Radius, Physics::AllLayers, true)) {
        Rigidbody* rb = c->attachedRigidbody();
        // Colliders without a body are skipped.
        if (rb && std::find(bodies.begin(), bodies.end(), rb) == bodies.end()) bodies.push_back(rb);
    }
    for (Rigidbody* rb : bodies)
        rb->AddExplosionForce(explosionForce, transform().position(), Radius, UpwardsModifier, ForceMode::Impulse);
}

}  // namespace cw
