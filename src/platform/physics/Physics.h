// Physics queries for game code. Masks are layer masks (LayerMask::GetMask); ~0u is every layer.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/content/ProjectSettings.h"
#include "platform/core/Math.h"
#include "platform/physics/RaycastHit.h"

namespace cw {

class Collider;

class Physics {
public:
    static constexpr uint32_t AllLayers = 0xffffffffu;

    // The nearest collider on a layer of `mask` along the ray within maxDistance; triggers only when asked.
    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t mask, RaycastHit& hit,
                        bool hitTriggers = false);
    static bool Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance = 1e6f) {
        return Raycast(origin, direction, maxDistance, AllLayers, hit);
    }
    // Every enabled collider on a layer of `mask` that overlaps the sphere (triggers included unless
    // told otherwise), each once.
    static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, uint32_t mask = AllLayers,
                                                bool hitTriggers = true);

    static bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, LayerMask mask, RaycastHit& hit,
                        bool hitTriggers = false) {
        return Raycast(origin, direction, maxDistance, mask.value, hit, hitTriggers);
    }
    static std::vector<Collider*> OverlapSphere(const Vec3& centre, float radius, LayerMask mask,
                                                bool hitTriggers = true) {
        return OverlapSphere(centre, radius, mask.value, hitTriggers);
    }

    static Vec3 gravity();
    static void SetGravity(const Vec3& g);
};

}  // namespace cw
