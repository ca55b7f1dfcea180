// Matrices of a frame's camera and of the directional light's shadow map.
// Plain maths on the engine's conventions (camera along +z, +x to the right of the image).
#pragma once

#include "platform/core/Frustum.h"
#include "platform/core/Math.h"
#include "platform/render/RenderFrame.h"

#include <vector>

namespace cw::gl {

struct CameraMatrices {
    Mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f};
    Vec3 position{0}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float tanHalfX = 1, tanHalfY = 1;
};

CameraMatrices ComputeCamera(const RenderCamera& camera);

struct ShadowFit {
    Mat4 lightViewProj{1.0f};
    Mat4 shadowMatrix{1.0f};  // world to shadow-map texture coordinates and depth (0..1)
    float texelWorld = 0;     // m covered by one shadow texel
    float depth = 0;          // m along the light from the volume's start to its end
};

// An orthographic light volume around the sphere enclosing the camera's view out to
// `distance`, snapped to whole texels so that shadows do not crawl as the camera moves.
ShadowFit FitShadow(const CameraMatrices& cam, const RenderCamera& camera, const Vec3& lightDirection,
                    float distance, int resolution);

// Whether the frame draws the sun's shadows, and the way its light travels.
bool ShadowsOn(const RenderFrame& f);
Vec3 SunDirection(const RenderFrame& f);

// What the frame is drawn from: the camera's view and, with shadows, the view out to the
// shadows' distance swept back along the light, which holds every caster whose shadow it shows.
std::vector<Frustum> ViewsOf(const RenderFrame& f);

}  // namespace cw::gl
