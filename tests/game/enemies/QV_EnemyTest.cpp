/*
 * Drives single enemies frame by frame and checks how they walk, turn, attack, take hits and die.
 * Time is counted in frames of kDt, 60 to the second, so a delay in the enemy shows as a
 * difference between recorded frame numbers. Most cases start from Ready, which spends the frame
 * in which the enemy finds its car; the next frame is the first in which it can act. Blows are
 * given by calling Damage or OnCollisionEnter directly, except in one case that lets the physics
 * make the contact. Outcomes are read from the car's hp, the message probe, the popup numbers and
 * the event recorder.
 */
#include <gtest/gtest.h>

#include "game/enemies/EnemiesFixture.h"
#include "game/enemies/QV_ThrowedObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "support/CaseName.h"

namespace cw {
namespace {

using test::MessageProbe;

class QV_EnemyTest : public test::EnemiesTest {
protected:
    // An enemy at the origin facing +z, and the car `ahead` units in front of it.
    QV_Enemy* Ready(float ahead) {
        SpawnCar(Vec3(0, 0, ahead));
        QV_Enemy* e = MakeEnemy(Vec3(0));
        Frame(kDt);  // finds the car
        return e;
    }
    // Runs frames until `what` holds or `maxFrames` have run; the number of frames run.
    template <class F>
    int RunUntil(F what, int maxFrames) {
        // The condition is tested before a frame is run, so one that already holds gives 0. A
        // result of maxFrames can mean that time ran out or that the last frame brought success,
        // so callers check the outcome itself afterwards.
        int n = 0;
        while (!what() && n < maxFrames) {
            Frame(kDt);
            ++n;
        }
        return n;
    }
};

TEST_F(QV_EnemyTest, FindsTheCarInOneFrameAndWalksFromTheNext) {
    SpawnCar(Vec3(0, 0, 50));
    QV_Enemy* e = MakeEnemy(Vec3(0));
    EXPECT_EQ(e->rigid.get(), e->GetComponent<Rigidbody>());
    EXPECT_TRUE(e->rigid->freezeRotationX && e->rigid->freezeRotationY && e->rigid->freezeRotationZ);
    EXPECT_EQ(e->gameObject().layer, LayerMask::NameToLayer(*engine, "Enemy"));
    EXPECT_GT(e->gameObject().layer, 0);
    // Only the root moves to the Enemy layer; its children keep theirs.
    EXPECT_EQ(e->transform().Find("Model")->gameObject().layer, 0);

    Frame(kDt);
    EXPECT_EQ(e->playerVehicle.get(), car);
    EXPECT_EQ(e->transform().position(), Vec3(0));
    EXPECT_TRUE(Probe(e)->received.empty());

    Frames(30, kDt);
    EXPECT_NEAR(e->transform().position().z, 30 * kDt * e->moveSpeed, 1e-3);
    // The distance is measured before the frame's step, so it lags one step behind the position:
    // after 30 steps it still reflects 29.
    EXPECT_NEAR(e->distance, 50 - 29 * kDt * e->moveSpeed, 1e-3);
    EXPECT_EQ(Probe(e)->messages(), std::vector<std::string>{"Walking"});  // not repeated while walking
}

class QV_EnemyRangeTest : public QV_EnemyTest, public ::testing::WithParamInterface<float> {};

TEST_P(QV_EnemyRangeTest, AttacksAtExactlyTheAttackDistanceButNotBeyond) {
    const float ahead = GetParam();
    QV_Enemy* e = Ready(ahead);
    // Standing still keeps the distance at exactly the parameter. A walking enemy would close the
    // gap from 10.01 to 10 and attack in both cases.
    e->moveSpeed = 0;
    Frames(3, kDt);
    const bool inRange = ahead <= e->attackDistance;
    EXPECT_EQ(Probe(e)->Count("Attacking"), inRange ? 1 : 0);
    EXPECT_EQ(e->onAttackNow, inRange);
    EXPECT_EQ(e->canMove, !inRange);
}

INSTANTIATE_TEST_SUITE_P(Distances, QV_EnemyRangeTest, ::testing::Values(10.0f, 10.01f),
                         [](const auto& info) { return "Ahead" + test::CaseNumber(info.param); });

TEST_F(QV_EnemyTest, AttackStrikesOnceAtHalfTheRateForEightToTenAndRepeatsEachRate) {
    QV_Enemy* e = Ready(5);
    Frame(kDt);  // walks a step, then begins the cycle
    MessageProbe* probe = Probe(e);
    ASSERT_EQ(probe->messages(), (std::vector<std::string>{"Walking", "Attacking"}));
    const long began = probe->FrameOf("Attacking");

    std::vector<std::pair<long, float>> strikes;
    float hp = car->hp;
    // With strikes about 61 frames apart, the first near frame 30, 200 frames hold those near 30,
    // 91 and 152, enough for the three required below.
    while (engine->timeState().frameCount < began + 200) {
        Frame(kDt);
        // A strike has no event of its own here, so it is recognised by the drop in the car's hp
        // from one frame to the next.
        if (car->hp != hp) strikes.emplace_back(engine->timeState().frameCount, hp - car->hp);
        hp = car->hp;
    }
    ASSERT_GE(strikes.size(), 3u);
    EXPECT_NEAR(strikes[0].first - began, 30, 1);  // 0.5 s
    for (auto& [frame, amount] : strikes) {
        EXPECT_GE(amount, 8 - 1e-4);
        EXPECT_LE(amount, 10 + 1e-4);
    }
    // Each following cycle begins about a second after the one before, right after a walking step.
    EXPECT_NEAR(probe->FrameOf("Attacking", 1) - began, 61, 2);
    // The walking step between two cycles takes a frame of its own, which is why cycles are 61
    // frames apart and not 60. The new attack begins within that same frame.
    EXPECT_EQ(probe->FrameOf("Walking", 1), probe->FrameOf("Attacking", 1));
    EXPECT_NEAR(strikes[1].first - strikes[0].first, 61, 2);
}

TEST_F(QV_EnemyTest, AtTimeScaleZeroNothingMovesAndTheStrikeWaits) {
    QV_Enemy* e = Ready(5);
    Frame(kDt);  // the cycle begins
    ASSERT_TRUE(e->onAttackNow);
    const Vec3 at = e->transform().position();
    const Quat facing = e->transform().rotation();
    car->transform().SetPosition(Vec3(3, 0, 5));  // off to the side: it would turn

    engine->timeState().SetTimeScale(0);
    // Ten seconds' worth of frames, twenty times the half second the strike needs. A wait that
    // ignored the time scale would end in here and cost the car hp.
    Frames(600, kDt);
    EXPECT_EQ(car->hp, 100);
    EXPECT_EQ(e->transform().position(), at);
    EXPECT_EQ(e->transform().rotation(), facing);
    EXPECT_EQ(Probe(e)->Count("Attacking"), 1);

    engine->timeState().SetTimeScale(1);
    const int frames = RunUntil([&] { return car->hp < 100; }, 120);
    // The strike is due 30 frames into the cycle and about one had passed before the pause, so
    // about 29 remain. The wait resumes where it stopped and does not start over.
    EXPECT_NEAR(frames, 29, 1);
}

TEST_F(QV_EnemyTest, HitDuringTheFirstHalfCancelsTheStrikeAndHoldsTheEnemyForStandUpRatePlusThree) {
    QV_Enemy* e = Ready(5);
    // Enough hp that the blow below only knocks the enemy down.
    e->hp = 1000;
    Frame(kDt);  // the cycle begins
    // Halfway to the strike, which is due 30 frames into the cycle.
    Frames(15, kDt);
    car->transform().SetPosition(Vec3(4, 0, 5));
    const Vec3 at = e->transform().position();
    const Quat facing = e->transform().rotation();
    e->Damage(10);
    const long hitFrame = engine->timeState().frameCount;
    EXPECT_TRUE(e->onHitNow);
    EXPECT_FALSE(e->canRotate);

    Frames(60, kDt);
    EXPECT_EQ(car->hp, 100);  // the strike at 0.5 s did not land

    MessageProbe* probe = Probe(e);
    RunUntil([&] { return probe->Count("Walking") == 2; }, 8 * 60);
    EXPECT_EQ(probe->messages(),
              (std::vector<std::string>{"Walking", "Attacking", "OnHit", "OnStandingUp", "Walking", "Attacking"}));
    // The hit state has two parts of three seconds: standUpRate until the enemy gets up, near
    // frame 180, then a fixed three seconds until it walks, near frame 360. The limit of 480
    // frames above leaves room for both.
    EXPECT_NEAR(probe->FrameOf("OnStandingUp") - hitFrame, 3 * 60, 2);
    EXPECT_NEAR(probe->FrameOf("Walking", 1) - hitFrame, 6 * 60, 3);
    // Stood still and did not turn until it walked again.
    EXPECT_NEAR(glm::distance(e->transform().position(), at), e->moveSpeed * kDt, 1e-3);
    // The tolerance leaves about 5 degrees, room for the turn of the one walking frame. Facing the
    // car at (4, 0, 5) fully would take about 39 degrees and give a dot product near 0.94.
    EXPECT_NEAR(std::abs(glm::dot(e->transform().rotation(), facing)), 1, 1e-3);
}

TEST_F(QV_EnemyTest, BlowDuringAHitStateLowersHpButDoesNotRestartIt) {
    QV_Enemy* e = Ready(50);
    e->Damage(10);
    Frames(60, kDt);
    // One second into the hit state, well before the enemy gets up, so the blow counts for hp and
    // popup but must not send a second OnHit.
    e->Damage(15);
    EXPECT_EQ(e->hp, 75);
    EXPECT_EQ(test::PointsProbe::shown, (std::vector<int>{10, 15}));
    EXPECT_EQ(Probe(e)->Count("OnHit"), 1);
    EXPECT_FLOAT_EQ(e->hpSlider->value(), 75);
}

struct RamCase {
    float speed;
    float damageDealt;  // with a car damage of 50
};
void PrintTo(const RamCase& c, std::ostream* os) { *os << c.speed << " km/h"; }

class QV_EnemyRamTest : public QV_EnemyTest, public ::testing::WithParamInterface<RamCase> {};

TEST_P(QV_EnemyRamTest, RammingHurtsFromTwentyInProportionToSpeed) {
    QV_Enemy* e = Ready(50);
    // At the default 100 hp the fastest case would kill, and a killing blow clears onHitNow, which
    // is checked below.
    e->hp = 1000;
    // Damage is the car's damage times speed / 50, so 50 makes the hp lost equal the speed: 20
    // km/h costs 50 * 20 / 50 = 20. Below 20 km/h nothing is lost, so 19.9 costs 0 and not 19.9.
    car->damage = 50;
    car->speed = GetParam().speed;
    SceneObject* bumper = Create("Bumper", &car->gameObject());  // any collider of the car counts
    Collision hit;
    hit.gameObject = Ref<SceneObject>(bumper);
    e->OnCollisionEnter(hit);

    EXPECT_FLOAT_EQ(e->hp, 1000 - GetParam().damageDealt);
    EXPECT_EQ(e->onHitNow, GetParam().damageDealt > 0);
    if (GetParam().damageDealt > 0)
        EXPECT_EQ(test::PointsProbe::shown, std::vector<int>{static_cast<int>(GetParam().damageDealt)});
    else
        EXPECT_TRUE(test::PointsProbe::shown.empty());
}

INSTANTIATE_TEST_SUITE_P(Speeds, QV_EnemyRamTest,
                         ::testing::Values(RamCase{19.9f, 0}, RamCase{20, 20}, RamCase{50, 50}, RamCase{100, 100}),
                         [](const auto& info) { return "Kmh" + test::CaseNumber(info.param.speed); });

TEST_F(QV_EnemyTest, RealContactWithTheCarAtSpeedHurts) {
    // A car body sliding at 72 km/h into a zombie standing in its way; no ground, no gravity.
    SpawnCar(Vec3(0, 1, -10));
    // The speed is not set by hand in this case; it has to come from the moving body. 20 m/s is 72
    // km/h, so the ram costs 50 * 72 / 50 = 72 hp and leaves about 928.
    car->damage = 50;
    auto* body = car->GetComponent<Rigidbody>();
    body->isKinematic = false;
    body->mass = 1200;
    Create("Hull", &car->gameObject())->AddComponent<BoxCollider>()->size = Vec3(2, 1.2f, 4);
    body->SetVelocity(Vec3(0, 0, 20));
    QV_Enemy* e = MakeEnemy(Vec3(0, 0, 0));
    e->hp = 1000;
    e->moveSpeed = 0;
    auto* capsule = e->gameObject().AddComponent<CapsuleCollider>();
    capsule->center = Vec3(0, 1, 0);

    // The hull's front starts 8 units from the enemy's centre and covers that in about 24 frames
    // at 20 m/s, so 60 are ample.
    RunUntil([&] { return e->hp < 1000; }, 60);
    EXPECT_NEAR(e->hp, 1000 - 50 * 72 / 50.0f, 1.0f);
    EXPECT_TRUE(e->onHitNow);
}

TEST_F(QV_EnemyTest, ContactWithSomethingElseIsIgnored) {
    QV_Enemy* e = Ready(50);
    SceneObject* rock = Create("Rock");
    Collision hit;
    hit.gameObject = Ref<SceneObject>(rock);
    e->OnCollisionEnter(hit);
    EXPECT_EQ(e->hp, 100);
}

TEST_F(QV_EnemyTest, KillingBlowSendsHitThenDyingAndPaysBeforeReporting) {
    SceneObject* spawner = Create("WaveSpawner");
    QV_WaveManager* waveManager = spawner->AddComponent<QV_WaveManager>();
    // Two, so that this single kill does not finish the wave.
    waveManager->totalEnemies = 2;
    QV_Enemy* e = Ready(50);
    e->points = 15;

    e->Damage(100);

    EXPECT_TRUE(e->died);
    EXPECT_FALSE(e->canMove || e->canRotate || e->canAttack || e->onAttackNow || e->onHitNow);
    EXPECT_EQ(Probe(e)->messages(), (std::vector<std::string>{"OnHit", "Dying"}));
    // The recorder reads the car's score inside the killed event, so 15 here means the points were
    // paid before the event went out. Paid afterwards, it would still read 0.
    EXPECT_EQ(recorder.scoreAtKill, 15);
    EXPECT_EQ(waveManager->killedEnemies, 1);

    // A dead enemy takes no more damage and shows no number.
    e->Damage(30);
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(test::PointsProbe::shown, (std::vector<int>{100, 15}));  // the blow, then the car's score
    EXPECT_EQ(waveManager->killedEnemies, 1);
}

TEST_F(QV_EnemyTest, DeathStopsTheStrikeAndRemovesTheEnemyAfterFiveSeconds) {
    QV_Enemy* e = Ready(5);
    Frame(kDt);  // the cycle begins
    // Tells whether the object still exists. The plain pointer e must not be used once the enemy
    // has been removed, which is why the last check goes through this reference.
    Ref<SceneObject> body(e->gameObject());
    e->hp = 5;
    // Exactly the hp that is left: reaching 0 is enough to die.
    e->Damage(5);
    RunSeconds(4.9f, kDt);
    EXPECT_TRUE(body);
    EXPECT_EQ(car->hp, 100);
    EXPECT_EQ(Probe(e)->Count("OnStandingUp"), 0);
    RunSeconds(0.2f, kDt);
    EXPECT_FALSE(body);
}

TEST_F(QV_EnemyTest, DeathBeforeFindingTheCarStillCompletesTheWave) {
    // One enemy of the wave dies before its first frame (no car yet), the other in its first frame.
    SceneObject* spawner = Create("WaveSpawner");
    QV_WaveManager* waveManager = spawner->AddComponent<QV_WaveManager>();
    waveManager->totalEnemies = 2;
    QV_Enemy* early = MakeEnemy(Vec3(0));
    // There is no car to pay at this point, yet the kill must still be counted, or the wave could
    // not reach its total.
    early->Damage(500);
    EXPECT_EQ(waveManager->killedEnemies, 1);

    SpawnCar(Vec3(0, 0, 50));
    QV_Enemy* late = MakeEnemy(Vec3(5, 0, 0));
    EXPECT_FALSE(late->playerVehicle);
    late->points = 40;
    late->Damage(500);

    EXPECT_EQ(car->currentScore, 40);  // paid to the car the flow controller holds now
    EXPECT_EQ(waveManager->killedEnemies, 2);
    // The second kill fills the total of 2, and its own event goes out before the one that ends
    // the game.
    EXPECT_EQ(recorder.order, (std::vector<std::string>{"killed", "killed", "finished success"}));
}

struct TurnCase {
    const char* label;
    Vec3 carAt;
    float expectedYaw;  // degrees turned in one frame, positive toward the right
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.label; }

class QV_EnemyTurnTest : public QV_EnemyTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(QV_EnemyTurnTest, TurnsTowardTheCarOutsideTwoDegrees) {
    QV_Enemy* e = Ready(1);
    e->moveSpeed = 0;
    // No distance to the car is within 0, so no attack cycle interferes with the turn being
    // measured.
    e->attackDistance = 0;
    // 60 degrees per second is 1 degree in a frame of 1/60 s, the size of the turns expected in
    // the cases.
    e->rotateSpeed = 60;
    car->transform().SetPosition(GetParam().carAt);
    Frame(kDt);
    const Vec3 f = e->transform().forward();
    // Taking x before z makes 0 degrees mean facing +z and positive angles mean toward +x, the
    // enemy's right.
    const float yaw = glm::degrees(std::atan2(f.x, f.z));
    EXPECT_NEAR(yaw, GetParam().expectedYaw, 1e-3);
}

// The turn has a fixed rate: a car about 72 degrees to the right and one 2.1 degrees off both give
// 1 degree. At 40 units ahead, the edge cases put the car about 1.33 and 1.47 units to the side. A
// car exactly behind is expected to cause no turn.
INSTANTIATE_TEST_SUITE_P(
    Directions, QV_EnemyTurnTest,
    ::testing::Values(TurnCase{"Right", Vec3(30, 0, 10), 1}, TurnCase{"Left", Vec3(-30, 0, 10), -1},
                      TurnCase{"WithinTwoDegrees", Vec3(std::tan(glm::radians(1.9f)) * 40, 0, 40), 0},
                      TurnCase{"JustOutsideTwoDegrees", Vec3(std::tan(glm::radians(2.1f)) * 40, 0, 40), 1},
                      TurnCase{"Behind", Vec3(0, 0, -40), 0}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(QV_EnemyTest, ThrowerThrowsItsObjectFromTheThrowLocationWithThisAttacksDamage) {
    SceneObject* rock = engine->prototypes().CreateObject("Rock");
    auto* projectile = rock->AddComponent<QV_ThrowedObject>();
    SpawnCar(Vec3(0, 0, 20));
    QV_Enemy* e = MakeEnemy(Vec3(0));
    SceneObject* hand = Create("Hand", &e->gameObject());
    hand->transform().SetLocalPosition(Vec3(0.5f, 2, 0.5f));
    e->canThrowObjects = true;
    e->throwObject = Ref<QV_ThrowedObject>(projectile);
    e->throwLocation = Ref<Transform>(hand->transform());
    // Has to exceed the 20 units to the car, because with a moveSpeed of 0 the enemy cannot come
    // closer.
    e->attackDistance = 25;
    e->attackDamage = 15;
    e->moveSpeed = 0;
    Frames(2, kDt);  // finds the car, then begins the cycle

    QV_ThrowedObject* thrown = nullptr;
    // The template lies among the prototypes and is not found by this search, so the first hit is
    // the thrown copy.
    RunUntil([&] { return (thrown = FindFirstObjectOfType<QV_ThrowedObject>()) != nullptr; }, 60);
    ASSERT_NE(thrown, nullptr);
    // The damage varies between four fifths of attackDamage and the whole of it: 0.8 * 15 = 12 up
    // to 15.
    EXPECT_GE(thrown->damage, 12 - 1e-4);
    EXPECT_LE(thrown->damage, 15 + 1e-4);
    // The object may already have flown for a frame or two when it is found, so up to two frames
    // of travel are allowed.
    EXPECT_LT(glm::distance(thrown->transform().position(), hand->transform().position()), thrown->speed * kDt * 2);
    EXPECT_EQ(car->hp, 100);  // a thrower does not strike
}

TEST_F(QV_EnemyTest, SoundsArePositionalSourcesNamedAfterAClipAndSilentWithoutClips) {
    // 200 samples at 1000 per second make a clip of 0.2 s.
    auto groan = AudioClip::FromSamples("zombie_groan", 1000, 1, std::vector<int16_t>(200, 100));
    QV_Enemy* e = Ready(5);
    e->attackSounds = {Ref<AudioClip>(groan.get())};
    e->hp = 1000;
    Frame(kDt);  // attack sound; the hit list is empty
    e->Damage(1);

    std::vector<AudioSource*> sources = e->gameObject().GetComponentsInChildren<AudioSource>();
    // One source, from the attack: the hit had no clip to choose from and must not leave an empty
    // source behind.
    ASSERT_EQ(sources.size(), 1u);
    AudioSource* s = sources[0];
    EXPECT_EQ(s->gameObject().name, "zombie_groan");
    EXPECT_EQ(s->clip.get(), groan.get());
    EXPECT_FLOAT_EQ(s->minDistance, 10);
    EXPECT_FLOAT_EQ(s->maxDistance, 100);
    EXPECT_FLOAT_EQ(s->volume, 0.5f);
    EXPECT_FALSE(s->loop);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(e->attackSound(), groan.get());
    EXPECT_EQ(e->hitSound(), nullptr);

    Frames(30, kDt);  // the 0.2 s clip has ended and its source is gone
    EXPECT_TRUE(e->gameObject().GetComponentsInChildren<AudioSource>().empty());
}

TEST_F(QV_EnemyTest, HealthBarIsAChildSliderFollowingHp) {
    QV_Enemy* e = MakeEnemy(Vec3(2, 0, 3));
    ASSERT_TRUE(e->hpSlider);
    EXPECT_TRUE(e->hpSlider->transform().IsChildOf(e->transform()));
    EXPECT_EQ(e->hpSlider->transform().position(), Vec3(2, 0, 3));
    EXPECT_FLOAT_EQ(e->hpSlider->maxValue(), 100);
    EXPECT_FLOAT_EQ(e->hpSlider->value(), 100);
    e->Damage(30);
    EXPECT_FLOAT_EQ(e->hpSlider->value(), 70);
}

TEST_F(QV_EnemyTest, NoHealthBarWhenSwitchedOffOrWhenTheSettingsHaveNone) {
    // The switch is set on the template because the bar is built as the enemy comes into being; an
    // enemy from MakeEnemy already has one when it is returned.
    SceneObject* templ = EnemyTemplate("Quiet", "Quiet");  // showHPSlider false
    SceneObject* quiet = Instantiate(*templ, Vec3(0), math::Identity());
    EXPECT_FALSE(quiet->GetComponent<QV_Enemy>()->hpSlider);
    EXPECT_EQ(quiet->transform().childCount(), 0);

    QV_Settings::instance->hpCanvas = nullptr;
    QV_Enemy* bare = MakeEnemy(Vec3(0));
    EXPECT_FALSE(bare->hpSlider);
    // Damage has to work without a bar to update.
    bare->Damage(10);
    EXPECT_EQ(bare->hp, 90);
}

TEST_F(QV_EnemyTest, BloodFlowsOnlyWhileLyingDown) {
    SceneObject* templ = EnemyTemplate("Bleeder", "Bleeder");
    // The particles hang below the template's root so that they are copied together with the
    // enemy.
    SceneObject* bloodTempl = engine->prototypes().CreateObject("Blood", &templ->transform());
    templ->GetComponent<QV_Enemy>()->bloodParticles = Ref<ParticleSystem>(bloodTempl->AddComponent<ParticleSystem>());
    SpawnCar(Vec3(0, 0, 50));
    auto* e = Instantiate(*templ, Vec3(0), math::Identity())->GetComponent<QV_Enemy>();
    ParticleSystem* blood = e->bloodParticles.get();
    ASSERT_NE(blood, nullptr);
    // The copy's reference has to point at its own child. Were it still the template's, all copies
    // would switch the same particles.
    EXPECT_NE(blood, bloodTempl->GetComponent<ParticleSystem>());
    EXPECT_FALSE(blood->emission.enabled);
    Frame(kDt);

    e->Damage(1);
    EXPECT_TRUE(blood->emission.enabled);
    EXPECT_TRUE(blood->isPlaying());
    // Checked 0.1 s before and 0.1 s after standUpRate, which ties the end of the bleeding to
    // getting up and not to the end of the whole hit state three seconds later.
    RunSeconds(e->standUpRate - 0.1f, kDt);
    EXPECT_TRUE(blood->emission.enabled);
    RunSeconds(0.2f, kDt);
    EXPECT_FALSE(blood->emission.enabled);
}

}  // namespace
}  // namespace cw
