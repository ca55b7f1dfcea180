// Bounds: an axis-aligned box in world space (collider bounds, spawn areas).
#pragma once

#include "platform/core/Math.h"

namespace cw {

struct Bounds {
    Vec3 center{0};
    Vec3 size{0};

    Bounds() = default;
    Bounds(const Vec3& c, const Vec3& s) : center(c), size(s) {}
    static Bounds FromMinMax(const Vec3& mn, const Vec3& mx) { return Bounds((mn + mx) * 0.5f, mx - mn); }

    Vec3 extents() const { return size * 0.5f; }
    Vec3 min() const { return center - extents(); }
    Vec3 max() const { return center + extents(); }
    // Points on the surface count as inside.
    bool Contains(const Vec3& p) const {
        const Vec3 a = min(), b = max();
        return p.x >= a.x && p.x <= b.x && p.y >= a.y && p.y <= b.y && p.z >= a.z && p.z <= b.z;
    }
    bool Intersects(const Bounds& o) const {
        const Vec3 a = min(), b = max(), oa = o.min(), ob = o.max();
        return a.x <= ob.x && b.x >= oa.x && a.y <= ob.y && b.y >= oa.y && a.z <= ob.z && b.z >= oa.z;
    }
    // The point of the box nearest to p (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const { return glm::clamp(p, min(), max()); }
    void Encapsulate(const Vec3& p) { *this = FromMinMax(glm::min(min(), p), glm::max(max(), p)); }
    void Encapsulate(const Bounds& b) { *this = FromMinMax(glm::min(min(), b.min()), glm::max(max(), b.max())); }
};

}  // namespace cw
