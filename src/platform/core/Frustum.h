// The volume a view-projection matrix sees, as six planes, for culling spheres against it. The
// renderer culls its meshes with it and tells the engine's systems what a frame is drawn from.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace cw {

class Frustum {
public:
    // Its sides pushed out by `margin`; it also sees whatever a sphere passes moving by `sweep`
    // (the shadow it casts along a light).
    explicit Frustum(const Mat4& viewProj, const Vec3& sweep = Vec3(0), float margin = 0);
    // Whether any of the sphere may be inside.
    bool Sees(const Vec3& centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // xyz normal pointing inside, w distance
    Vec3 sweep_;
};

}  // namespace cw
