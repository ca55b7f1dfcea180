// A zombie run down flies off along the car's path; one killed otherwise, or hit without dying,
// stays where it is.
#include <gtest/gtest.h>

#include <cmath>

#include "game/effects/QV_RamLaunch.h"
#include "game/enemies/EnemiesFixture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace cw {
namespace {

struct LaunchCase {
    const char* name;
    Vec3 carVelocity;  // m/s
    float enemyHp;     // 72 km/h with a car damage of 50 deals 72
    bool launched;
};

class QV_RamLaunchTest : public test::EnemiesTest, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(QV_RamLaunchTest, AKillingRamThrowsTheBodyAlongTheCarsVelocity) {
    const LaunchCase& c = GetParam();
    // A car body sliding into a zombie standing in its way; no ground, no gravity.
    const Vec3 dir = glm::normalize(c.carVelocity);
    SpawnCar(-dir * 10.0f + Vec3(0, 1, 0));
    car->damage = 50;
    auto* body = car->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->mass = 1200;
    Create("Hull", &car->gameObject())->AddComponent<BoxCollider>()->size = Vec3(2, 1.2f, 4);
    body->SetVelocity(c.carVelocity);
    QV_Enemy* e = MakeEnemy(Vec3(0));
    e->hp = c.enemyHp;
    e->moveSpeed = 0;
    e->showHPSlider = false;
    e->gameObject().AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
    auto* launch = e->gameObject().AddComponent<QV_RamLaunch>();
    Rigidbody* corpse = e->GetComponent<Rigidbody>();

    for (int i = 0; i < 60 && e->hp == c.enemyHp; ++i) Frame(kDt);
    ASSERT_LT(e->hp, c.enemyHp) << "the car never reached the zombie";
    EXPECT_EQ(launch->launched(), c.launched);
    const Vec3 v = corpse->velocity();
    if (!c.launched) {
        EXPECT_TRUE(corpse->freezeRotationX) << "a body still standing must not tumble";
        EXPECT_LT(std::abs(v.y), 0.5f);
        return;
    }
    const Vec3 flat(v.x, 0, v.z);
    const float carSpeed = glm::length(c.carVelocity);
    EXPECT_GT(glm::dot(glm::normalize(flat), dir), 0.99f) << "thrown off the car's path";
    EXPECT_NEAR(glm::length(flat), launch->carSpeedFactor * carSpeed, 0.1f * carSpeed);
    EXPECT_NEAR(v.y, launch->lift, 0.5f);
    EXPECT_GT(glm::length(corpse->angularVelocity()), 0.5f * launch->spin) << "no tumble";
    EXPECT_NEAR(glm::dot(glm::normalize(corpse->angularVelocity()), dir), 0, 0.05f) << "tumble about the path";

    // And it flies: a fifth of a second later it is well ahead and up, and turned over.
    const Vec3 from = corpse->transform().position();
    RunSeconds(0.2f);
    const Vec3 moved = corpse->transform().position() - from;
    EXPECT_GT(glm::dot(moved, dir), 0.15f * launch->carSpeedFactor * carSpeed);
    EXPECT_GT(moved.y, 0.15f * launch->lift);
    EXPECT_LT(glm::dot(corpse->transform().up(), math::Up), 0.9f) << "no tumble seen";
}

INSTANTIATE_TEST_SUITE_P(Cases, QV_RamLaunchTest,
                         ::testing::Values(LaunchCase{"StraightOnKill", Vec3(0, 0, 20), 50, true},
                                           LaunchCase{"DiagonalKill", Vec3(14.14f, 0, 14.14f), 50, true},
                                           LaunchCase{"HitThatDoesNotKill", Vec3(0, 0, 20), 500, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QV_RamLaunchVelocity, FollowsTheCarAndNeverThrowsDownward) {
    QV_RamLaunch l;
    l.carSpeedFactor = 1.5f;
    l.lift = 4;
    EXPECT_EQ(l.LaunchVelocity(Vec3(10, 0, -2)), Vec3(15, 4, -3));
    EXPECT_EQ(l.LaunchVelocity(Vec3(0, -6, 8)), Vec3(0, 4, 12));
}

}  // namespace
}  // namespace cw
