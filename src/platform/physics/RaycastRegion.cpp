#include "platform/physics/RaycastRegion.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/RayCallback.h"
#include "platform/physics/internal/RaySegment.h"
#include "platform/physics/internal/WorldState.h"

namespace cw {
namespace {

// Leaves touching the box are gathered with this much to spare, so that a ray inside the box
// never misses one by rounding in its own box test.
constexpr float kSlack = 0.05f;

}  // namespace

struct RaycastRegion::Candidate {
    btVector3 bounds[2];  // the broadphase leaf's box, as the broadphase's own ray test sees it
    btCollisionObject* object;
};

RaycastRegion::RaycastRegion(PhysicsWorld& world, const Bounds& region, uint32_t mask, bool hitTriggers)
    : world_(world), region_(region), mask_(mask), triggers_(hitTriggers) {
    world.Sync();
    worldVersion_ = world.version_;
    const RayCallback filter(mask, hitTriggers);
    const btDbvtVolume box = btDbvtVolume::FromMM(ToBt(region.min() - Vec3(kSlack)), ToBt(region.max() + Vec3(kSlack)));
    // Both trees walked depth first in the order the broadphase's ray test walks them, so that the
    // candidates are tested in the order a full query meets them (the first of equal hits wins).
    std::vector<const btDbvtNode*> stack;
    for (const btDbvt& tree : world.impl_->broadphase.m_sets) {
        if (!tree.m_root) continue;
        stack.assign(1, tree.m_root);
        while (!stack.empty()) {
            const btDbvtNode* node = stack.back();
            stack.pop_back();
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            auto* proxy = static_cast<btBroadphaseProxy*>(node->data);
            if (!filter.needsCollision(proxy)) continue;
            candidates_.push_back(
                {{node->volume.Mins(), node->volume.Maxs()}, static_cast<btCollisionObject*>(proxy->m_clientObject)});
        }
    }
}

RaycastRegion::~RaycastRegion() = default;

bool RaycastRegion::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const {
    world_.Sync();
    RaySegment ray;
    if (!ray.Make(origin, direction, maxDistance)) return false;
    const Bounds inside(region_.center, region_.size + Vec3(kSlack));
    if (world_.version_ != worldVersion_ || !inside.Contains(FromBt(ray.from)) || !inside.Contains(FromBt(ray.to)))
        return world_.Raycast(origin, direction, maxDistance, mask_, hit, triggers_);
    // What Bullet's world ray test does for each broadphase leaf its segment crosses.
    btVector3 dir = ray.to - ray.from;
    dir.normalize();
    btVector3 inverse;
    unsigned signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == btScalar(0) ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
        signs[i] = inverse[i] < 0;
    }
    const btScalar lambdaMax = dir.dot(ray.to - ray.from);
    const btTransform fromTrans(btMatrix3x3::getIdentity(), ray.from), toTrans(btMatrix3x3::getIdentity(), ray.to);
    RayCallback cb(mask_, triggers_);
    for (const Candidate& c : candidates_) {
        if (cb.m_closestHitFraction == btScalar(0)) break;
        btScalar tmin = 1;
        if (!btRayAabb2(ray.from, inverse, signs, c.bounds, tmin, 0, lambdaMax)) continue;
        btCollisionWorld::rayTestSingle(fromTrans, toTrans, c.object, c.object->getCollisionShape(),
                                        c.object->getWorldTransform(), cb);
    }
    return ray.Hit(cb, hit);
}

}  // namespace cw
