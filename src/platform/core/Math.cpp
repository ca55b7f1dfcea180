/*
 * Builds rotations from degrees and directions and reads angles back. Euler and ToEuler share one
 * order of axes, and degenerate input gets a fixed result instead of NaN.
 */
#include "platform/core/Math.h"

namespace cw {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = math::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

namespace math {

Quat Euler(const Vec3& d) {
    const Vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, Up) * glm::angleAxis(r.x, Right) * glm::angleAxis(r.z, Forward);
}

Vec3 ToEuler(const Quat& q) {
    // Inverse of Euler(): yaw (y), then pitch (x), then roll (z).
    const Mat4 m = glm::mat4_cast(q);
    float x, y, z;
    // The rotated forward axis has -sin(pitch) as its y.
    const float sp = -m[2][1];
    if (std::abs(sp) < 0.99999f) {
        x = std::asin(std::clamp(sp, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // At a pitch of 90 degrees up or down, yaw and roll turn about the same axis, so roll is
        // set to 0 and yaw takes the whole turn.
        x = sp > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vec3 deg = glm::degrees(Vec3(x, y, z));
    // A negative angle wraps once: -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (deg[i] < 0) deg[i] += 360.0f;
    return deg;
}

Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(glm::radians(degrees), Normalized(axis)); }

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 f = Normalized(forward);
    if (glm::dot(f, f) < 1e-12f) return Identity();
    Vec3 r = glm::cross(up, f);
    // With up parallel to forward the cross product vanishes, so another axis that is not parallel
    // stands in.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(std::abs(f.z) < 0.9f ? Forward : Right, f);
    r = glm::normalize(r);
    const Vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Angle(const Vec3& a, const Vec3& b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-15f || lb < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos gives NaN.
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

Vec3 Normalized(const Vec3& v) {
    const float l = glm::length(v);
    return l > 1e-5f ? v / l : Vec3(0);
}

}  // namespace math
}  // namespace cw
