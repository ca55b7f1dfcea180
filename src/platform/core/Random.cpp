/*
 * Draws uniform numbers from the seeded generator and computes gradient noise from a fixed table.
 * The noise uses no generator state, so seeding does not change it and calling it does not disturb
 * the sequence of draws. Each noise value blends the gradients of the four lattice corners around
 * the point.
 */
#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace cw {

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 random bits over [0, 2^24] inclusive so that both ends can come up.
    const uint64_t bits = rng_() % ((1u << 24) + 1);
    // Integers up to 2^24 are exact in a float, so the largest draw gives a factor of exactly 1.
    return a + (b - a) * (static_cast<float>(bits) / static_cast<float>(1u << 24));
}

int Random::Range(int a, int b) {
    // An empty range returns before drawing, so it leaves the sequence where it was.
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(rng_);
}

namespace {
// Ken Perlin's reference permutation.
constexpr uint8_t kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any index, negative ones too: -1 reads entry 255. The noise therefore repeats
// every 256 units along each axis.
inline int P(int i) { return kPerm[i & 255]; }
// Slope and curvature are zero at 0 and 1, so neighbouring cells join smoothly.
inline float Fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }
inline float Grad(int h, float x, float y) {
    switch (h & 7) {
        case 0: return x + y;
        case 1: return -x + y;
        case 2: return x - y;
        case 3: return -x - y;
        case 4: return x;
        case 5: return -x;
        case 6: return y;
        default: return -y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    // Floor, not truncation, keeps offsets in 0..1 below zero: -0.25 lies in cell -1 at offset
    // 0.75.
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx), yi = static_cast<int>(fy);
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    // Hashes depend only on the corner's coordinates, so cells sharing a corner agree on its
    // gradient.
    const int aa = P(P(xi) + yi), ab = P(P(xi) + yi + 1), ba = P(P(xi + 1) + yi), bb = P(P(xi + 1) + yi + 1);
    const float x1 = Grad(aa, xf, yf) + u * (Grad(ba, xf - 1, yf) - Grad(aa, xf, yf));
    const float x2 = Grad(ab, xf, yf - 1) + u * (Grad(bb, xf - 1, yf - 1) - Grad(ab, xf, yf - 1));
    const float n = x1 + v * (x2 - x1);  // about -1..1
    return std::clamp(n * 0.5f + 0.5f, 0.0f, 1.0f);
}

}  // namespace cw
