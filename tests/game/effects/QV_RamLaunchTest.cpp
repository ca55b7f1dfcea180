// A zombie run down flies off along the car's path and lands; one hit without dying stays where it
// is; the enemy's physics are not touched.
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
void PrintTo(const LaunchCase& c, std::ostream* os) { *os << c.name; }

class QV_RamLaunchTest : public test::EnemiesTest, public ::testing::WithParamInterface<LaunchCase> {};
class QV_RamLaunchPhysicsTest : public test::EnemiesTest {};

TEST_P(QV_RamLaunchTest, AKillingRamThrowsTheBodyAlongTheCarsVelocityAndItLands) {
    const LaunchCase& c = GetParam();
    // A car body sliding into a zombie standing in its way; no ground, no gravity for the bodies.
    const Vec3 dir = glm::normalize(c.carVelocity);
    SpawnCar(-dir * 10.0f + Vec3(0, 1, 0));
    car->damage = 50;
    auto* carBody = car->GetComponent<Rigidbody>();
    carBody->isKinematic = false;
    carBody->mass = 1200;
    Create("Hull", &car->gameObject())->AddComponent<BoxCollider>()->size = Vec3(2, 1.2f, 4);
    carBody->SetVelocity(c.carVelocity);
    QV_Enemy* e = MakeEnemy(Vec3(0));
    e->hp = c.enemyHp;
    e->moveSpeed = 0;
    e->showHPSlider = false;
    e->gameObject().AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
    auto* launch = e->gameObject().AddComponent<QV_RamLaunch>();
    Transform* model = e->transform().Find("Model");
    launch->body = model;

    for (int i = 0; i < 60 && e->hp == c.enemyHp; ++i) Frame(kDt);
    ASSERT_LT(e->hp, c.enemyHp) << "the car never reached the zombie";
    ASSERT_EQ(launch->launched(), c.launched);
    if (!c.launched) {
        EXPECT_EQ(model->parent(), &e->transform()) << "a body still standing stays with its enemy";
        return;
    }
    EXPECT_NE(model->parent(), &e->transform());
    const Vec3 v = launch->velocity();
    const float carSpeed = glm::length(c.carVelocity);
    EXPECT_GT(glm::dot(glm::normalize(Vec3(v.x, 0, v.z)), dir), 0.99f) << "thrown off the car's path";
    EXPECT_NEAR(glm::length(Vec3(v.x, 0, v.z)), launch->carSpeedFactor * carSpeed, 0.1f * carSpeed);

    // It flies: a fifth of a second later it is well ahead and up, and turned over.
    const Vec3 from = model->position();
    RunSeconds(0.2f);
    const Vec3 moved = model->position() - from;
    EXPECT_NEAR(glm::dot(moved, dir), 0.2f * launch->carSpeedFactor * carSpeed, 0.15f * carSpeed * 0.2f);
    EXPECT_GT(moved.y, 0.5f * 0.2f * launch->lift);
    EXPECT_LT(glm::dot(model->up(), math::Up), 0.9f) << "no tumble seen";

    // It lands at the height it left, the right way up for its dying animation, and lies there.
    RunSeconds(launch->flightTime());
    ASSERT_TRUE(launch->landed());
    const Vec3 landed = model->position();  // the zombie stood at the origin (the car may push it a little)
    EXPECT_NEAR(landed.y, 0, 0.01f);
    EXPECT_NEAR(glm::length(Vec3(landed.x, 0, landed.z)), glm::length(Vec3(v.x, 0, v.z)) * launch->flightTime(), 0.6f);
    EXPECT_GT(glm::dot(model->up(), math::Up), 0.999f);
    RunSeconds(1);
    EXPECT_EQ(model->position(), landed);

    // Gone with its enemy.
    RunSeconds(launch->removeAfter);
    EXPECT_EQ(scene().Find("Zombie (flying)"), nullptr);
}

TEST_F(QV_RamLaunchPhysicsTest, OnlyTheLookFliesTheEnemysBodyIsUntouched) {
    SpawnCar(Vec3(0, 1, -10));
    car->damage = 50;
    auto* carBody = car->GetComponent<Rigidbody>();
    carBody->isKinematic = false;
    carBody->mass = 1200;
    Create("Hull", &car->gameObject())->AddComponent<BoxCollider>()->size = Vec3(2, 1.2f, 4);
    carBody->SetVelocity(Vec3(0, 0, 20));
    QV_Enemy* e = MakeEnemy(Vec3(0));
    e->hp = 10;
    e->moveSpeed = 0;
    e->showHPSlider = false;
    e->gameObject().AddComponent<CapsuleCollider>()->center = Vec3(0, 1, 0);
    const int layer = e->gameObject().layer;
    auto* launch = e->gameObject().AddComponent<QV_RamLaunch>();
    launch->body = e->transform().Find("Model");
    Rigidbody* corpse = e->GetComponent<Rigidbody>();
    for (int i = 0; i < 60 && !launch->launched(); ++i) Frame(kDt);
    ASSERT_TRUE(launch->launched());
    EXPECT_LT(corpse->velocity().y, 0.5f) << "the enemy's own body was thrown";
    EXPECT_TRUE(corpse->freezeRotationX && corpse->freezeRotationZ);
    EXPECT_EQ(e->gameObject().layer, layer);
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
