// A query ray as Bullet is given it, and the hit it makes.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace cw {

struct RayCallback;

// Along the unit direction, at most a million metres.
struct RaySegment {
    Vec3 origin{0}, direction{0};
    float length = 0;
    btVector3 from, to;

    // False for a ray that finds nothing whatever the world (no direction, no length).
    bool Make(const Vec3& origin, const Vec3& direction, float maxDistance);
    // The nearest hit `cb` found along the segment; false when there was none.
    bool Hit(const RayCallback& cb, RaycastHit& hit) const;
};

}  // namespace cw
