// RaycastRegion: many rays within one box (a fan of sight lines, a row of feelers) cast against
// the colliders gathered for the box once, not each through the whole broadphase. A ray finds
// exactly what PhysicsWorld::Raycast finds with the same mask and triggers: the same collider at
// the same distance. A ray leaving the box, or one cast after the world changed (a step, a sync
// that took something in), is cast through the whole world instead.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/RaycastHit.h"

namespace cw {

class PhysicsWorld;

class RaycastRegion {
public:
    // Syncs the world and gathers what a ray in `region` could hit.
    RaycastRegion(PhysicsWorld& world, const Bounds& region, uint32_t mask, bool hitTriggers);
    ~RaycastRegion();
    RaycastRegion(const RaycastRegion&) = delete;
    RaycastRegion& operator=(const RaycastRegion&) = delete;

    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RaycastHit& hit) const;

private:
    struct Candidate;
    PhysicsWorld& world_;
    Bounds region_;
    uint32_t mask_;
    bool triggers_;
    uint64_t worldVersion_;
    std::vector<Candidate> candidates_;
};

}  // namespace cw
