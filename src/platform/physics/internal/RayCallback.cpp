/*
 * Collects a ray's nearest accepted hit. needsCollision drops whole objects early, and
 * addSingleResult applies the same Takes test to the collider actually struck, since a compound
 * may mix accepted and refused children.
 */
#include "platform/physics/internal/RayCallback.h"

namespace cw {

bool RayCallback::needsCollision(btBroadphaseProxy* p) const {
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

bool RayCallback::Takes(const ColliderRec& c) const {
    // A mask of 4 takes layer 2 and refuses the others.
    return c.collider && (!c.trigger || triggers) && OnMask(mask, c);
}

btScalar RayCallback::addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) {
    // For a compound Bullet passes the child's index as m_triangleIndex.
    const int idx = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
    ColliderRec* c = ChildRec(r.m_collisionObject, idx);
    // Returning the fraction unchanged keeps the ray's reach, so a refused collider does not hide
    // one behind it.
    if (!c || !Takes(*c)) return m_closestHitFraction;
    m_closestHitFraction = r.m_hitFraction;
    m_collisionObject = r.m_collisionObject;
    rec = c;
    normal = normalInWorldSpace ? r.m_hitNormalLocal
                                : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    return r.m_hitFraction;
}

}  // namespace cw
