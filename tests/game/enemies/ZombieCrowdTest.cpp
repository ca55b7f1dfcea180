// Walkers move by setting their position: a crowd pressing on a standing car must not shove it
// about. Twenty shipped walkers round the car in a shipped level, for ten seconds.
#include <gtest/gtest.h>

#include <cmath>

#include "game/enemies/QV_Enemy.h"
#include "platform/content/Instantiate.h"
#include "support/ShippedLevelFixture.h"

namespace cw {
namespace {

using ZombieCrowdTest = test::ShippedLevelTest;

TEST_F(ZombieCrowdTest, TwentyWalkersMoveAStandingCarLessThanAMetreInTenSeconds) {
    QV_GamePlayManager* gm = StartLevel("Farmland");  // driven by the player from here, at rest
    ASSERT_NE(gm, nullptr);
    const Vec3 start = gm->playerVehicle->transform().position();
    SceneObject* walker = Content::Of(*engine).Template("Walker");
    ASSERT_NE(walker, nullptr);
    constexpr int kCrowd = 20;
    for (int i = 0; i < kCrowd; ++i) {
        const float a = 2 * 3.14159265f * i / kCrowd;
        const Vec3 at = start + Vec3(std::sin(a), 0, std::cos(a)) * 5.0f;
        SceneObject* z = Instantiate(*walker, Vec3(at.x, 0, at.z), math::AngleAxis(glm::degrees(a) + 180, math::Up));
        z->GetComponent<QV_Enemy>()->attackDamage = 0;  // shoving alone: the strikes would end the run
    }
    Run(10);
    const Vec3 moved = gm->playerVehicle->transform().position() - start;
    EXPECT_LT(std::hypot(moved.x, moved.z), 1.0f);
}

}  // namespace
}  // namespace cw
