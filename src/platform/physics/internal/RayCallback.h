// The nearest hit of a ray among the colliders a query takes (by layer mask, triggers or not).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>

#include "platform/physics/internal/Records.h"

namespace cw {

// The layer the record holds is the object's own, kept current as code writes it.
inline bool OnMask(uint32_t mask, const ColliderRec& c) { return (mask >> c.objectLayer) & 1u; }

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

}  // namespace cw
