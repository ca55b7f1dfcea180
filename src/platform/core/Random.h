// The one seedable random generator (--seed) and 2D Perlin noise.
#pragma once

#include <cstdint>
#include <random>

namespace cw {

class Random {
public:
    explicit Random(uint64_t seed = 1) : rng_(seed) {}
    void Seed(uint64_t seed) { rng_.seed(seed); }

    // Uniform in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // Uniform in [0, 1].
    float value() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 rng_;
};

// Classic 2D gradient noise, scaled to about 0..1 (0.5 at integer lattice points).
float PerlinNoise(float x, float y);

}  // namespace cw
