// Ray and sphere queries against the world as synced.
#include <algorithm>
#include <set>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

bool OnMask(uint32_t mask, const ColliderRec& c) { return (mask >> c.collider->gameObject().layer) & 1u; }

struct RayCallback : btCollisionWorld::RayResultCallback {
    const btCollisionObject* ignore = nullptr;
    uint32_t mask = ~0u;
    bool triggers = false;
    ColliderRec* rec = nullptr;
    btVector3 normal{0, 0, 0};

    // An object none of whose colliders the results would take is skipped before its shapes
    // are cast against (the ground's mesh, zombies and the car for the bot's probes).
    bool needsCollision(btBroadphaseProxy* p) const override {
        const auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
        if (o == ignore || o->getUserIndex() == kQueryProbe) return false;
        if (const ColliderRec* lone = LoneOf(o)) return Takes(*lone);
        const btCollisionShape* s = o->getCollisionShape();
        if (!s->isCompound()) return false;
        const auto* cs = static_cast<const btCompoundShape*>(s);
        for (int i = 0; i < cs->getNumChildShapes(); ++i)
            if (const ColliderRec* c = RecOf(cs->getChildShape(i)); c && Takes(*c)) return true;
        return false;
    }
    bool Takes(const ColliderRec& c) const { return c.collider && (!c.trigger || triggers) && OnMask(mask, c); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        const int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        ColliderRec* c = ChildRec(r.m_collisionObject, idx);
        if (!c || !Takes(*c)) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        rec = c;
        normal = normalInWorldSpace ? r.m_hitNormalLocal
                                    : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

struct SphereCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    uint32_t mask = ~0u;
    bool triggers = true;
    std::vector<Collider*> found;
    std::set<const ColliderRec*> seen;

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        if (cp.getDistance() > 0) return 0;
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

bool Ray(PhysicsWorldImpl& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
         uint32_t mask, bool triggers, RayCallback& cb) {
    cb.ignore = ignore;
    cb.mask = mask;
    cb.triggers = triggers;
    w.world.rayTest(from, to, cb);
    return cb.rec != nullptr;
}

}  // namespace

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                           bool hitTriggers) {
    Sync();
    const Vec3 d = math::Normalized(direction);
    if (d == Vec3(0) || !(maxDistance > 0)) return false;
    const float len = std::min(maxDistance, 1e6f);
    const btVector3 from = ToBt(origin), to = ToBt(origin + d * len);
    RayCallback cb;
    if (!Ray(*impl_, from, to, nullptr, mask, hitTriggers, cb)) return false;
    hit.distance = cb.m_closestHitFraction * len;
    hit.point = origin + d * hit.distance;
    hit.normal = math::Normalized(FromBt(cb.normal));
    hit.collider = cb.rec->collider;
    return true;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vec3& centre, float radius, uint32_t mask, bool hitTriggers) {
    Sync();
    if (!(radius > 0)) return {};
    btSphereShape sphere(radius);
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

bool SolidRay(PhysicsWorldImpl& w, const btVector3& from, const btVector3& to, const btCollisionObject* ignore,
              uint32_t mask, btVector3& point, btVector3& normal, btScalar& fraction) {
    RayCallback cb;
    if (!Ray(w, from, to, ignore, mask, false, cb)) return false;
    fraction = cb.m_closestHitFraction;
    point = from.lerp(to, fraction);
    normal = cb.normal.safeNormalize();
    return true;
}

}  // namespace cw
