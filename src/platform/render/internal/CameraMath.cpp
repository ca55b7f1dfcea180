#include "platform/render/internal/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace cw::gl {

CameraMatrices ComputeCamera(const RenderCamera& camera) {
    CameraMatrices m;
    const float len = glm::length(camera.rotation);
    const Quat rot = len > 0 ? camera.rotation / len : Quat(1, 0, 0, 0);
    const Mat4 world = glm::translate(Mat4(1.0f), camera.position) * glm::mat4_cast(rot);
    // GL looks down -z; the engine's cameras look down +z with +x to the right, so the view
    // mirrors z (which also turns front faces clockwise on screen).
    m.view = glm::scale(Mat4(1.0f), Vec3(1, 1, -1)) * glm::inverse(world);
    const float aspect = float(std::max(camera.width, 1)) / float(std::max(camera.height, 1));
    const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f);
    const float nearClip = std::max(camera.nearClip, 0.001f);
    const float farClip = std::max(camera.farClip, nearClip * 1.01f);
    m.proj = glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
    m.viewProj = m.proj * m.view;
    m.position = camera.position;
    m.forward = rot * Vec3(0, 0, 1);
    m.right = rot * Vec3(1, 0, 0);
    m.up = rot * Vec3(0, 1, 0);
    m.tanHalfY = std::tan(glm::radians(fov) * 0.5f);
    m.tanHalfX = m.tanHalfY * aspect;
    return m;
}

ShadowFit FitShadow(const CameraMatrices& cam, const RenderCamera& camera, const Vec3& lightDirection,
                    float distance, int resolution) {
    const float n = std::max(camera.nearClip, 0.001f);
    const float d = std::max(std::min(distance, camera.farClip), n + 0.1f);
    const float k2 = cam.tanHalfX * cam.tanHalfX + cam.tanHalfY * cam.tanHalfY;
    // Centre of the smallest sphere through the near and far corners of the view slice.
    const float c = std::min((1 + k2) * (d + n) * 0.5f, d);
    const float radius = std::max(std::sqrt((d - c) * (d - c) + d * d * k2), std::sqrt((c - n) * (c - n) + n * n * k2));
    const Vec3 centre = cam.position + cam.forward * c;

    const Vec3 dir = glm::length(lightDirection) > 0 ? glm::normalize(lightDirection) : Vec3(0, -1, 0);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Casters up to a sphere's width beyond the view (tall props, a hill behind the camera) still shade it.
    const float back = radius + 40;
    const Mat4 view = glm::lookAt(centre - dir * back, centre, up);
    Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);

    const float res = float(std::max(resolution, 1));
    const Vec4 origin = proj * view * Vec4(0, 0, 0, 1);
    const Vec2 texel = Vec2(origin) * (res * 0.5f);
    const Vec2 offset = (glm::round(texel) - texel) * (2.0f / res);
    proj[3][0] += offset.x;
    proj[3][1] += offset.y;

    ShadowFit fit;
    fit.lightViewProj = proj * view;
    const Mat4 bias = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));
    fit.shadowMatrix = bias * fit.lightViewProj;
    fit.texelWorld = 2 * radius / res;
    fit.depth = back + radius;
    return fit;
}

bool ShadowsOn(const RenderFrame& f) {
    return f.sun.enabled && f.sun.shadows && f.sun.intensity > 0 && f.sun.shadowStrength > 0 &&
           f.quality.shadowResolution > 0 && f.quality.shadowDistance > 0;
}

Vec3 SunDirection(const RenderFrame& f) {
    return glm::length(f.sun.direction) > 0 ? glm::normalize(f.sun.direction) : Vec3(0, -1, 0);
}

std::vector<Frustum> ViewsOf(const RenderFrame& f) {
    const CameraMatrices cam = ComputeCamera(f.camera);
    std::vector<Frustum> views{Frustum(cam.viewProj)};
    if (!ShadowsOn(f)) return views;
    // A caster's shadow lands in the view, no farther than the shadows reach, somewhere along the
    // light through it and within the map's depth; the edge filter reaches a few texels further.
    const int resolution = std::max(f.quality.shadowResolution, 64);
    const ShadowFit fit = FitShadow(cam, f.camera, SunDirection(f), f.quality.shadowDistance, resolution);
    RenderCamera near = f.camera;
    near.farClip = std::min(near.farClip, std::max(f.quality.shadowDistance, near.nearClip * 2));
    views.emplace_back(ComputeCamera(near).viewProj, SunDirection(f) * fit.depth, 8 * fit.texelWorld);
    return views;
}

}  // namespace cw::gl
