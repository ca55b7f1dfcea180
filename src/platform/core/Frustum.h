// The volume a view-projection matrix sees, as six planes, for culling spheres against it. The
// renderer culls its meshes with it and tells the engine's systems what a frame will draw from.
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace cw {

class Frustum {
public:
    explicit Frustum(const Mat4& viewProj);
    // Whether any of the sphere may be inside.
    bool Sees(const Vec3& centre, float radius) const;

private:
    std::array<Vec4, 6> planes_;  // xyz normal pointing inside, w distance
};

}  // namespace cw
