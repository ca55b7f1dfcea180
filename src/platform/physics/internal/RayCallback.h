// The nearest hit of a ray among the colliders a query takes (by layer mask, triggers or not).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/RaycastHit.h"
#include "platform/physics/internal/Records.h"

namespace cw {

inline bool OnMask(uint32_t mask, const ColliderRec& c) { return (mask >> c.collider->gameObject().layer) & 1u; }

struct RayCallback : btCollisionWorld::RayResultCallback {
    const btCollisionObject* ignore = nullptr;
    uint32_t mask = ~0u;
    bool triggers = false;
    ColliderRec* rec = nullptr;
    btVector3 normal{0, 0, 0};

    RayCallback(uint32_t mask, bool triggers, const btCollisionObject* ignore = nullptr)
        : ignore(ignore), mask(mask), triggers(triggers) {}

    // An object none of whose colliders the results would take is skipped before its shapes
    // are cast against (the ground's mesh, zombies and the car for the bot's probes).
    bool needsCollision(btBroadphaseProxy* p) const override;
    bool Takes(const ColliderRec& c) const;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override;
};

// A query ray as Bullet is given it: along the unit direction, at most a million metres.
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
