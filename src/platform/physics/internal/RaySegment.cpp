/*
 * Make turns a query into a clipped segment in Bullet's vectors, and Hit scales the callback's
 * fraction back into a distance along it.
 */
#include "platform/physics/internal/RaySegment.h"

#include <algorithm>

#include "platform/physics/internal/RayCallback.h"

namespace cw {

bool RaySegment::Make(const Vec3& o, const Vec3& dir, float maxDistance) {
    origin = o;
    direction = math::Normalized(dir);
    // The negated test also refuses a NaN distance.
    if (direction == Vec3(0) || !(maxDistance > 0)) return false;
    length = std::min(maxDistance, 1e6f);
    from = ToBt(origin);
    to = ToBt(origin + direction * length);
    return true;
}

bool RaySegment::Hit(const RayCallback& cb, RaycastHit& hit) const {
    if (!cb.rec) return false;
    // With length 40, a fraction of 0.25 gives 10.
    hit.distance = cb.m_closestHitFraction * length;
    hit.point = origin + direction * hit.distance;
    hit.normal = math::Normalized(FromBt(cb.normal));
    hit.collider = cb.rec->collider;
    return true;
}

}  // namespace cw
