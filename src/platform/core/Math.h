// Maths types and helpers shared by the engine and the game. y is up, +z is forward,
// angles are in degrees at every public interface.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace cw {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 0, g = 0, b = 0, a = 0;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static Color Lerp(const Color& a, const Color& b, float t);
};

namespace math {

inline constexpr Vec3 Up{0, 1, 0};
inline constexpr Vec3 Right{1, 0, 0};
inline constexpr Vec3 Forward{0, 0, 1};

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
// Interpolation with t clamped to 0..1.
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline Vec3 Lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * Clamp01(t); }

inline Quat Identity() { return Quat(1, 0, 0, 0); }
// Rotation from Euler angles in degrees, applied z, then x, then y (yaw last), as designers expect.
Quat Euler(const Vec3& degrees);
inline Quat Euler(float x, float y, float z) { return Euler(Vec3(x, y, z)); }
Vec3 ToEuler(const Quat& q);
Quat AngleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) points along `forward`, with `up` as the up hint.
Quat LookRotation(const Vec3& forward, const Vec3& up = Up);
// Unsigned angle between two vectors in degrees (0 when either is zero).
float Angle(const Vec3& a, const Vec3& b);
Vec3 Normalized(const Vec3& v);  // zero stays zero

}  // namespace math
}  // namespace cw
