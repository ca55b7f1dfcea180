// Matrices of a frame's camera and of the directional light's shadow map, and view culling.
// Plain maths on the engine's conventions (camera along +z, +x to the right of the image).
#pragma once

#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

#include <array>

namespace cw::gl {

struct CameraMatrices {
    Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float tanHalfX = 1, tanHalfY = 1;
};

CameraMatrices ComputeCamera(const RenderCamera& camera);

// Six planes (xyz normal pointing inside, w distance) of a view-projection matrix.
struct Frustum {
    std::array<Vec4, 6> planes;
    explicit Frustum(const Mat4& viewProj);
    bool Sees(const Vec3& centre, float radius) const;
};

struct ShadowFit {
    Mat4 lightViewProj{1.0f};
    Mat4 shadowMatrix{1.0f};  // world to shadow-map texture coordinates and depth (0..1)
    float texelWorld = 0;     // m covered by one shadow texel
};

// An orthographic light volume around the sphere enclosing the camera's view out to
// `distance`, snapped to whole texels so that shadows do not crawl as the camera moves.
ShadowFit FitShadow(const CameraMatrices& cam, const RenderCamera& camera, const Vec3& lightDirection,
                    float distance, int resolution);

}  // namespace cw::gl
