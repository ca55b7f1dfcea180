// Ray and sphere queries against the world as synced.
#include <algorithm>
#include <set>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/RayCallback.h"
#include "platform/physics/internal/RaySegment.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

// Gathers the colliders touching the probe during one contactTest. Bullet reports contact points,
// so one collider can come up several times; `seen` drops the repeats while `found` keeps the
// order of first contact.
struct SphereCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t mask = ~0u;
    bool triggers = true;
    std::vector<Collider*> found;
    std::set<const ColliderRec*> seen;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance is a gap: the two are near but do not touch yet.
        if (cp.getDistance() > 0) return 0;
        // The probe can be on either side of the pair, so the other object and its index are
        // picked together.
        const bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObjectWrapper* other = firstIsProbe ? w1 : w0;
        int index = firstIsProbe ? index1 : index0;
        if (index < 0) index = other->m_index;
        ColliderRec* c = ChildRec(other->getCollisionObject(), index);
        if (!c || !c->collider || (c->trigger && !triggers)) return 0;
        if (!OnMask(mask, *c)) return 0;
        if (seen.insert(c).second) found.push_back(c->collider);
        return 0;
    }
};

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                           bool hitTriggers) {
    // Takes in what code moved since the last step, so that the ray meets the scene as it is now.
    Sync();
    RaySegment ray;
    // On this path `hit` is left untouched.
    if (!ray.Make(origin, direction, maxDistance)) return false;
    RayCallback cb(mask, hitTriggers);
    impl_->world.rayTest(ray.from, ray.to, cb);
    return ray.Hit(cb, hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) {
    Sync();
    // Written as a negation so that a NaN radius is turned away along with zero and negative ones.
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
    // The probe lives on the stack for this one call and is never added to the world.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(centre)));
    probe.setUserIndex(kQueryProbe);
    SphereCallback cb;
    cb.probe = &probe;
    cb.mask = mask;
    cb.triggers = hitTriggers;
    impl_->world.contactTest(&probe, cb);
    return cb.found;
}

// Casts against solid colliders only, skipping `ignore`. Unlike the queries above it does not
// sync, so it sees the world as last synced by the caller. On a miss the three outputs keep their
// old values.
bool SolidRay(PhysicsWorldImpl& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
              uint32_t mask, btVector3& point, btVector3& normal, btScalar& fraction) {
    RayCallback cb(mask, false, ignore);
    w.world.rayTest(from, to, cb);
    if (!cb.rec) return false;
    fraction = cb.m_closestHitFraction;
    // The fraction runs from 0 at `from` to 1 at `to`: 0.25 on an 8 m segment is 2 m along.
    point = from.lerp(to, fraction);
    normal = cb.normal.safeNormalize();
    return true;
}

}  // namespace cw
