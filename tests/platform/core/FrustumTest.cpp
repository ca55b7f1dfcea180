/*
 * Checks the sphere test of a frustum against known answers: each table row gives a sphere, a
 * sweep and a margin, and the test builds the frustum from them with an identity matrix and
 * compares the result with the row's flag.
 */
#include "platform/core/Frustum.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>

namespace cw {
namespace {

// The box -1..1 on every axis seen by an identity view-projection.
struct SphereCase {
    const char* name;
    Vec3 centre;
    float radius;
    Vec3 sweep;
    float margin;
    bool seen;
};
void PrintTo(const SphereCase& c, std::ostream* os) { *os << c.name; }

class FrustumTest : public ::testing::TestWithParam<SphereCase> {};

TEST_P(FrustumTest, SeesSpheresTouchingItsVolume) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(Frustum(Mat4(1.0f), c.sweep, c.margin).Sees(c.centre, c.radius), c.seen);
}

// With radius 0.5, a centre at x 1.4 reaches in to 0.9 and is seen; one at 1.6 stops at 1.1 and is
// not, unless a margin of 0.2 moves the side out to 1.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FrustumTest,
    ::testing::Values(SphereCase{"Inside", {0, 0, 0}, 0.1f, Vec3(0), 0, true},
                      SphereCase{"OverlapsASide", {1.4f, 0, 0}, 0.5f, Vec3(0), 0, true},
                      SphereCase{"JustOutside", {1.6f, 0, 0}, 0.5f, Vec3(0), 0, false},
                      SphereCase{"InsideTheMargin", {1.6f, 0, 0}, 0.5f, Vec3(0), 0.2f, true},
                      SphereCase{"SweptIntoIt", {3, 0, 0}, 0.5f, {-2, 0, 0}, 0, true},
                      SphereCase{"SweptAwayFromIt", {3, 0, 0}, 0.5f, {2, 0, 0}, 0, false},
                      SphereCase{"SweptPastIt", {3, 3, 0}, 0.5f, {-2, 0, 0}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
