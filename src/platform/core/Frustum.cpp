/*
 * Takes six inward-facing planes from the matrix rows and rejects a sphere only if it lies wholly
 * outside one of them, both in place and after the sweep.
 */
#include "platform/core/Frustum.h"

#include <algorithm>

namespace cw {

Frustum::Frustum(const Mat4& m, const Vec3& sweep, float margin) : sweep_(sweep) {
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes_) {
        const float n = glm::length(Vec3(p));
        // Unit normals make distances comparable with margin and radius.
        if (n > 0) p /= n;
        p.w += margin;
    }
}

bool Frustum::Sees(const Vec3& c, float radius) const {
    for (const Vec4& p : planes_) {
        const float at = glm::dot(Vec3(p), c) + p.w;
        if (std::max(at, at + glm::dot(Vec3(p), sweep_)) < -radius) return false;
    }
    return true;
}

}  // namespace cw
