// The shipped zombies, their projectile and the wave spawner, as the levels clone them.
#include <gtest/gtest.h>

#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_Enemy.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/enemies/QV_ZombieAnimator.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Runs against the shipped content instead of objects built by hand, so a changed number, a
// renamed state or a lost reference in the content fails here. The managers are reached through
// static instance pointers, which outlive a single engine, so SetUp clears them before starting
// one.
class ZombieTemplatesTest : public test::EngineTest {
protected:
    void SetUp() override {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        QV_WaveManager::instance = nullptr;
        QV_GamePlayManager::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
    void TearDown() override {
        // The engine stops first, while its objects may still use these pointers. Clearing them
        // afterwards keeps the next test from finding objects that belonged to this engine.
        StopEngine();
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        QV_WaveManager::instance = nullptr;
    }
};

// The numbers expected of one shipped zombie. The cases below fill it by position, so the order of
// the fields matters: swapping two floats here would still compile and would compare the wrong
// values.
struct ZombieCase {
    const char* name;
    float hp, moveSpeed, rotateSpeed, attackDamage, attackDistance, attackRate;
    int points;
    bool throws;
};
void PrintTo(const ZombieCase& c, std::ostream* os) { *os << c.name; }

class ZombieTemplateTest : public ZombieTemplatesTest, public ::testing::WithParamInterface<ZombieCase> {};

TEST_P(ZombieTemplateTest, CarriesItsNumbersBodyAnimationRelayBloodAndSounds) {
    const ZombieCase& c = GetParam();
    // This is the template itself and not a clone, so the values are those stored in the content,
    // before any play has changed them.
    SceneObject* t = Content::Of(*engine).Template(c.name);
    ASSERT_NE(t, nullptr);
    auto* e = t->GetComponent<QV_Enemy>();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->enemyName, c.name);
    EXPECT_EQ(e->hp, c.hp);
    EXPECT_EQ(e->moveSpeed, c.moveSpeed);
    EXPECT_EQ(e->rotateSpeed, c.rotateSpeed);
    EXPECT_EQ(e->attackDamage, c.attackDamage);
    EXPECT_EQ(e->attackDistance, c.attackDistance);
    EXPECT_EQ(e->attackRate, c.attackRate);
    EXPECT_EQ(e->points, c.points);
    EXPECT_EQ(e->canThrowObjects, c.throws);

    EXPECT_EQ(t->layer, LayerMask::NameToLayer(*engine, "Enemy"));
    auto* body = t->GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Locking x and z keeps the capsule from tipping over when it is pushed. Rotation about y is
    // not part of the check, as that is the axis a zombie turns on.
    EXPECT_TRUE(body->freezeRotationX && body->freezeRotationZ);
    auto* capsule = t->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The bottom of the capsule is its centre height minus half its full height: a capsule 2 high
    // must have its centre at 1.
    EXPECT_NEAR(capsule->center.get().y - capsule->height / 2, 0, 1e-3);  // stands on the ground at height 0
    EXPECT_GE(t->GetComponentsInChildren<MeshRenderer>(true).size(), 12u);

    // The messages name the relay's operations, and the relay drives an animator whose every track
    // finds its object below it.
    ASSERT_TRUE(e->sendMessageComponent);
    // The field holds a general component reference, so the cast proves that the relay is what
    // receives the messages. The names below must match its operations letter for letter, because
    // they are looked up as text at run time.
    auto* relay = dynamic_cast<QV_ZombieAnimator*>(e->sendMessageComponent.get());
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(e->sendMessageWalking, "WalkingAnim");
    EXPECT_EQ(e->sendMessageAttacking, "AttackAnim");
    EXPECT_EQ(e->sendMessageDying, "DyingAnim");
    EXPECT_EQ(e->sendMessageOnHit, "OnHitAnim");
    EXPECT_EQ(e->sendMessageOnStandingUp, "OnStandingUpAnim");
    auto* animator = relay->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_NE(&relay->gameObject(), t) << "the animator would pin the root it moves";
    ASSERT_TRUE(animator->controller);
    // Find gives an index, and a negative one means the state is absent. A state missing here
    // would go unnoticed in play, since the relay ignores names the animator does not know.
    for (const std::string state : {"Walking", "Attacking", "Dying", "Hit", "Standing Up"})
        EXPECT_GE(animator->controller->layers[0].Find(state), 0) << state;
    // Paths are relative to the animator's object. An empty path needs no lookup, as it names no
    // object below.
    for (const auto& channel : animator->controller->channels())
        EXPECT_TRUE(channel.path.empty() || animator->transform().Find(channel.path)) << channel.path;

    ASSERT_TRUE(e->bloodParticles);
    EXPECT_TRUE(e->bloodParticles->transform().IsChildOf(t->transform()));
    for (auto* list : {&e->attackSounds, &e->hitSounds, &e->dieSounds}) {
        ASSERT_FALSE(list->empty());
        for (const auto& clip : *list) EXPECT_TRUE(clip);
    }

    if (c.throws) {
        ASSERT_TRUE(e->throwObject);
        ASSERT_TRUE(e->throwLocation);
        EXPECT_TRUE(e->throwLocation->IsChildOf(t->transform()));
        // At 18 units a second for 3 seconds the projectile can travel 54 units. That is well
        // beyond the 20 units from which the Brute attacks, a distance it covers in about 1.1
        // seconds.
        EXPECT_EQ(e->throwObject->speed, 18);
        EXPECT_EQ(e->throwObject->lifeTime, 3);
        EXPECT_EQ(e->throwObject->gameObject().layer, LayerMask::NameToLayer(*engine, "Projectile"));
        EXPECT_TRUE(e->throwObject->particle);
    }
}

INSTANTIATE_TEST_SUITE_P(Zombies, ZombieTemplateTest,
                         ::testing::Values(ZombieCase{"Walker", 60, 3.5f, 120, 4, 2.6f, 1.5f, 10, false},
                                           ZombieCase{"Runner", 50, 7, 200, 3, 2.5f, 0.8f, 15, false},
                                           ZombieCase{"Brute", 170, 2.2f, 60, 8, 20, 3.5f, 40, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZombieTemplatesTest, WalkerClonePlaysItsStatesAsItWalksAndIsHit) {
    SceneObject* car = Create("Car");
    car->transform().SetPosition(Vec3(0, 0, 30));
    car->AddComponent<Rigidbody>()->isKinematic = true;
    auto* player = car->AddComponent<QV_PlayerManager>();
    auto* game = Create("Game")->AddComponent<QV_GamePlayManager>();
    // Switched off because the test needs only the reference to the player's vehicle from it, not
    // a running game. The reference is set before the first frame, so the walker has a target when
    // it starts.
    game->SetEnabled(false);
    game->playerVehicle = Ref<QV_PlayerManager>(player);

    SceneObject* walker = Instantiate(*Content::Of(*engine).Template("Walker"), Vec3(0), math::Identity());
    auto* e = walker->GetComponent<QV_Enemy>();
    Animator* animator = walker->transform().Find("Model")->gameObject().GetComponent<Animator>();
    Frames(3);
    EXPECT_EQ(animator->currentStateName(), "Walking");
    // The car stands at z = 30, so a growing z means that the walker is heading for it.
    EXPECT_GT(walker->transform().position().z, 0);

    // The walker has 60 hp, so this leaves 50 and it survives. The state is checked without
    // running a frame, which requires Damage to pass its message on at once.
    e->Damage(10);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    EXPECT_TRUE(e->bloodParticles->emission.enabled);
    // Long enough for the walker to finish lying down after the hit and begin to rise. The blow of
    // 500 then kills it in the middle of standing up, so dying must be able to interrupt that
    // state.
    RunSeconds(3.1f);
    EXPECT_EQ(animator->currentStateName(), "Standing Up");
    e->Damage(500);
    EXPECT_EQ(animator->currentStateName(), "Dying");
}

TEST_F(ZombieTemplatesTest, SpawnerPlacesTheFirstWaveAllRoundTheArenaAwayFromTheCar) {
    SceneObject* spawner = Instantiate(*Content::Of(*engine).Template("WaveSpawner"), Vec3(0), math::Identity());
    auto* waves = spawner->GetComponent<QV_WaveManager>();
    ASSERT_GE(waves->spawnableAreas.size(), 3u);
    bool north = false, west = false, east = false;
    for (const auto& area : waves->spawnableAreas) {
        ASSERT_TRUE(area);
        EXPECT_TRUE(area->gameObject().transform().IsChildOf(spawner->transform()));
        // Read before the wave is started, while the areas are still active.
        const Bounds b = area->bounds();
        EXPECT_GE(b.min().x, -44);  // inside the walls at 45
        EXPECT_LE(b.max().x, 44);
        EXPECT_GE(b.min().z, -44);
        EXPECT_LE(b.max().z, 44);
        // The car starts at (0, -30): nothing spawns within 15 m of it.
        const Vec3 nearest = glm::clamp(Vec3(0, 0, -30), Vec3(b.min().x, 0, b.min().z), Vec3(b.max().x, 0, b.max().z));
        // Clamping the car's position to the rectangle gives the point of the area closest to it.
        // For an area with x from 25 to 40 and z from -10 to 10 that is (25, 0, -10), about 32 m
        // away. Heights are set to 0, so only the distance over the ground counts.
        EXPECT_GE(glm::length(nearest - Vec3(0, 0, -30)), 15);
        // An area counts for a side only if it lies wholly beyond 20 on that axis. South is not
        // asked for, since the car starts there.
        north = north || b.min().z > 20;
        west = west || b.max().x < -20;
        east = east || b.min().x > 20;
    }
    EXPECT_TRUE(north && west && east);

    QV_GamePlayManager::OnGameStarted.Raise();
    // The total is compared with the first unit alone, so this holds only while the first shipped
    // wave has a single unit. Adding another kind of zombie to it means changing these checks too.
    ASSERT_EQ(waves->totalEnemies, QV_Waves::Instance()->wave[0].waveUnit[0].amount);
    ASSERT_EQ(waves->data.size(), 1u);
    EXPECT_EQ(waves->data[0].enemyName, "Walker");
    EXPECT_EQ(waves->data[0].enemyAmount, waves->totalEnemies);
}

}  // namespace
}  // namespace cw
