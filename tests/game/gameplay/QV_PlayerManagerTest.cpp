/*
 * Checks the player's car: the parts it finds on creation, its health, armor and score limits, and
 * the damage it takes from contacts. The car is a real one, spawned by the flow controller,
 * because losing all health ends the run through that controller. Most tests call the change
 * methods or the collision callback directly, and the last one lets the physics produce the hit.
 * Health, armor and score are reset by the fixture or the test so that the sums come out in plain
 * numbers.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIPoints.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/WheelCollider.h"

namespace cw {
namespace {

class PlayerManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        gm = AddGamePlay();
        Frame();
        // A borrowed pointer to the spawned car, which belongs to the scene.
        player = gm->playerVehicle.get();
        // A fatal failure in SetUp makes googletest skip the test body, so the tests can use the
        // pointer without checking it.
        ASSERT_NE(player, nullptr);
        // Replaces the template's 60 health and 40 armor with equal values.
        player->hp = 50;
        player->armor = 50;
    }
    // Counts failed finishes by the line the flow controller logs for them.
    int FailCount() const {
        int n = 0;
        for (const std::string& l : log.debugLines()) n += l == "Finished Game With Fail";
        return n;
    }
    // A contact as the physics reports it to the car: the other side's object, velocity and normal.
    Collision Contact(Vec3 relativeVelocity, Vec3 normal, const char* layer = "Enemy") {
        SceneObject* other = Create("Other");
        other->layer = LayerMask::NameToLayer(*engine, layer);
        Collision c;
        c.gameObject = other;
        c.relativeVelocity = relativeVelocity;
        // One contact point is enough, since its normal and the relative velocity decide the
        // damage.
        c.contacts.push_back({player->transform().position(), normal});
        return c;
    }
    QV_GamePlayManager* gm = nullptr;
    QV_PlayerManager* player = nullptr;
};

TEST_F(PlayerManagerTest, CreationFindsItsPartsTagsTheCarAndPutsWheelsOnTheirLayer) {
    EXPECT_TRUE(player->carController);
    EXPECT_TRUE(player->rigid);
    EXPECT_EQ(player->gameObject().tag, "Player");
    auto wheels = player->gameObject().GetComponentsInChildren<WheelCollider>();
    ASSERT_EQ(wheels.size(), 1u);
    EXPECT_EQ(wheels[0]->gameObject().layer, LayerMask::NameToLayer(*engine, "WheelCollider"));
}

// Wheel layers are set each time the car is enabled, not just on creation. The car's own layer
// must stay as it was.
TEST_F(PlayerManagerTest, WheelsReturnToTheirLayerWhenTheCarIsShownAgain) {
    // The garage hides and shows its cars as the player browses.
    SceneObject& car = player->gameObject();
    const int carLayer = car.layer;
    car.SetActive(false);
    // The car is hidden here, so the search has to include inactive objects.
    WheelCollider* wheel = car.GetComponentInChildren<WheelCollider>(true);
    ASSERT_NE(wheel, nullptr);
    wheel->gameObject().layer = 0;
    car.SetActive(true);
    EXPECT_EQ(wheel->gameObject().layer, LayerMask::NameToLayer(*engine, "WheelCollider"));
    EXPECT_EQ(car.layer, carLayer);
}

TEST_F(PlayerManagerTest, SpeedIsTheBodysSpeedInKmh) {
    // 10 metres a second x 3.6 = 36 km/h.
    player->rigid->SetVelocity(Vec3(10, 0, 0));
    Frame();
    EXPECT_NEAR(player->speed, 36.0f, 0.5f);
}

// The limit applies to the result of a change: 50 + 80 = 130 becomes 100, and 150 - 1 = 149
// becomes 100 as well.
TEST_F(PlayerManagerTest, HealthStaysWithinZeroAndHundred) {
    player->ChangeHP(80);
    EXPECT_EQ(player->hp, 100);
    player->hp = 150;  // a template value above the range stands until the next change
    player->ChangeHP(-1);
    EXPECT_EQ(player->hp, 100);
}

TEST_F(PlayerManagerTest, LosingAllHealthFinishesTheRunOnceAndExplodes) {
    player->ChangeHP(-60);
    EXPECT_EQ(player->hp, 0);
    EXPECT_EQ(FailCount(), 1);
    Transform* boom = player->transform().Find("Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR(glm::distance(boom->position(), player->transform().position()), 0.0f, 1e-4f);
    // Once health has reached zero the car is dead: it can't be healed, armored or scored, and the
    // run is not finished again.
    player->ChangeHP(20);
    player->ChangeArmor(20);
    player->ChangeScore(10);
    EXPECT_EQ(player->hp, 0);
    EXPECT_EQ(player->armor, 50);
    EXPECT_EQ(player->currentScore, 0);
    EXPECT_EQ(FailCount(), 1);
    EXPECT_EQ(scene().Find("Points"), nullptr);  // no popup for a dead car
}

// The part of a loss beyond the armor, here 70 of 100, is dropped and not taken from health.
TEST_F(PlayerManagerTest, ArmorHasNoUpperLimitAndStopsAtZero) {
    player->armor = 30;
    player->ChangeArmor(-100);
    EXPECT_EQ(player->armor, 0);
    EXPECT_EQ(player->hp, 50);
    player->ChangeArmor(500);
    EXPECT_EQ(player->armor, 500);
}

TEST_F(PlayerManagerTest, ScoreShowsThePopupWithTheAmountAndNeverGoesNegative) {
    player->currentScore = 20;
    player->ChangeScore(-50);
    EXPECT_EQ(player->currentScore, 0);
    SceneObject* popup = scene().Find("Points");
    ASSERT_NE(popup, nullptr);
    // The popup shows the amount asked for, -50, although just 20 points were there to lose.
    EXPECT_EQ(popup->GetComponentInChildren<Text>()->text, "-50");
    EXPECT_NEAR(glm::distance(popup->transform().position(), player->transform().position()), 0.0f, 1e-4f);
    // With no parent the popup stays where it appeared while the car drives on.
    EXPECT_EQ(popup->transform().parent(), nullptr);
    player->ChangeScore(15);
    EXPECT_EQ(player->currentScore, 15);
}

struct ContactCase {
    const char* what;
    Vec3 velocity, normal;
    const char* layer;
    float armorBefore;
    float armorAfter, hpAfter;
};

// Wear is half the speed: 12 gives 6. It shrinks as the normal turns toward up, to 3 at 60 degrees
// (cosine 0.5) and to nothing on a landing. The speed along the normal must be at least 5 in
// either direction, but the whole speed then counts: (6, 0, 10.3923) has length 12. Armor takes
// the hit while there is any, so 15 against 4 armor leaves health at 50.
TEST_F(PlayerManagerTest, HardContactsWearArmorFirstThenHealth) {
    const float c60 = std::cos(glm::radians(60.0f)), s60 = std::sin(glm::radians(60.0f));
    const ContactCase cases[] = {
        {"side impact at 12", {12, 0, 0}, {1, 0, 0}, "Enemy", 50, 44, 50},
        {"the same without armor", {12, 0, 0}, {1, 0, 0}, "Enemy", 0, 0, 44},
        {"normal 60 degrees from up", Vec3(s60, c60, 0) * 12.0f, {s60, c60, 0}, "Prop", 50, 47, 50},
        {"oblique: the whole speed counts, not its part along the normal", {6, 0, 10.3923f}, {1, 0, 0}, "Enemy",
         50, 44, 50},
        {"exactly 5 along the normal", {5, 0, 0}, {-1, 0, 0}, "Enemy", 50, 47.5f, 50},
        {"4.99 along the normal", {4.99f, 0, 0}, {1, 0, 0}, "Enemy", 50, 50, 50},
        {"grazing: fast but along the surface", {0, 0, 30}, {1, 0, 0}, "Enemy", 50, 50, 50},
        {"landing on the roof", {0, -40, 0}, {0, 1, 0}, "Enemy", 50, 50, 50},
        {"a layer the car ignores", {100, 0, 0}, {1, 0, 0}, "Default", 50, 50, 50},
        {"more than the armor left", {30, 0, 0}, {1, 0, 0}, "Enemy", 4, 0, 50},
    };
    for (const ContactCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both are set again for each case, so no damage carries over.
        player->armor = c.armorBefore;
        player->hp = 50;
        player->OnCollisionEnter(Contact(c.velocity, c.normal, c.layer));
        EXPECT_NEAR(player->armor, c.armorAfter, 1e-4f);
        EXPECT_NEAR(player->hp, c.hpAfter, 1e-4f);
    }
}

TEST_F(PlayerManagerTest, ARealPhysicsHitFromTheSideWearsTheArmor) {
    player->armor = 40;
    player->transform().SetPosition(Vec3(0, 5, 0));
    SceneObject* ball = Create("Ball");
    ball->layer = LayerMask::NameToLayer(*engine, "Enemy");
    ball->transform().SetPosition(Vec3(4, 5, 0));
    auto* body = ball->AddComponent<Rigidbody>();
    // Keeps the ball level with the car, whose body has gravity off too, so the hit lands on the
    // side.
    body->useGravity = false;
    body->mass = 50;
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    body->SetVelocity(Vec3(-12, 0, 0));
    // The gap is 4 - 1 (half the body's width) - 0.5 (ball radius) = 2.5, covered in about 0.21
    // seconds at speed 12, so the hit falls well inside this time.
    RunSeconds(0.5f, 0.02f);
    EXPECT_NEAR(player->armor, 34.0f, 0.3f);  // 0.5 x 12
    EXPECT_EQ(player->hp, 50);
}

}  // namespace
}  // namespace cw
