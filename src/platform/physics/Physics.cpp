/*
 * Forwards static calls to the running engine's PhysicsWorld, looked up anew on each call. Without
 * a world, queries find nothing and setting gravity has no effect.
 */
#include "platform/physics/Physics.h"

#include "platform/physics/PhysicsWorld.h"

namespace cw {

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                      bool hitTriggers) {
    auto* w = PhysicsWorld::Get();
    return w && w->Raycast(origin, direction, maxDistance, mask, hit, hitTriggers);
}

std::vector<Collider*> Physics::OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) {
    auto* w = PhysicsWorld::Get();
    return w ? w->OverlapSphere(centre, radius, mask, hitTriggers) : std::vector<Collider*>{};
}

// Without a world this is a fixed default, whatever was passed to SetGravity before.
Vec3 Physics::gravity() {
    auto* w = PhysicsWorld::Get();
    return w ? w->gravity() : Vec3(0, -9.81f, 0);
}

void Physics::SetGravity(const Vec3& g) {
    if (auto* w = PhysicsWorld::Get()) w->SetGravity(g);
}

}  // namespace cw
