/*
 * Drives a car-mounted weapon through real physics steps and checks which overlaps and contacts
 * hurt an enemy and wear the weapon. ArmedCar builds the usual scene, and the tests then place an
 * enemy, advance time with Steps and read the result in two places: the enemy's hp through Hits,
 * and the wear shared by the weapon type through Wear. The weapon's damaging flag is the lock that
 * spaces trigger hits one second apart, so expected counts follow from the number of steps at 0.02
 * s each. The car must be fully described before Build, which enables it and spawns the clones.
 */
#include "game/weapons/QV_Weapon.h"
#include "game/weapons/WeaponRig.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"
#include "support/CaseName.h"

namespace cw {
namespace {

class QV_WeaponTest : public test::WeaponRig {
protected:
    // One owned type with one clone at the car's origin; durability 10, attack 10.
    void ArmedCar(float speed, bool attackOnMove = true, bool trigger = true, bool solid = false) {
        MakeCar();
        prefab = WeaponTemplate("Blade", trigger, solid);
        AddType("Blades", prefab, {Vec3(0)});
        rack->weapons[0].damageOnMove = attackOnMove;
        Own("Blades");
        player->speed = speed;
        Build();
        weapon = Clone(0, 0);
    }
    float Wear() { return rack->weapons[0].weaponDamaged; }
    // Enemies start at 100000 hp and lose 10 per hit. Adding 0.5 before the cast rounds to the
    // nearest count: 99960 hp gives 4.5, so 4 hits.
    int Hits(const QV_Enemy* e) { return static_cast<int>((100000 - e->hp) / 10 + 0.5f); }

    QV_Weapon* prefab = nullptr;
    QV_Weapon* weapon = nullptr;
};

TEST_F(QV_WeaponTest, SetupFindsTheCarAndPutsItselfAndItsChildrenOnTheWeaponLayer) {
    MakeCar();
    prefab = WeaponTemplate("Blade");
    SceneObject* part = engine->prototypes().CreateObject("Part", &prefab->transform());
    engine->prototypes().CreateObject("Bolt", &part->transform());
    AddType("Blades", prefab, {Vec3(0)});
    Own("Blades");
    Build();
    // The clone is spawned during Build's frame; one more frame lets its own set-up run before the
    // layers are read.
    Steps(1);
    weapon = Clone(0, 0);
    const int layer = LayerMask::NameToLayer(*engine, "Weapon");
    EXPECT_EQ(weapon->player.get(), player);
    EXPECT_EQ(weapon->weapons.get(), rack);
    EXPECT_EQ(weapon->gameObject().layer, layer);
    Transform* p = weapon->transform().GetChild(0);
    EXPECT_EQ(p->gameObject().layer, layer);
    EXPECT_EQ(p->GetChild(0)->gameObject().layer, 0);  // deeper parts keep theirs
}

// Whether a trigger hit lands at a given speed.
struct GateCase {
    bool attackOnMove;
    float speed;
    bool hits;
};
// GoogleTest finds PrintTo by argument lookup and uses it to describe a failing case in words.
void PrintTo(const GateCase& c, std::ostream* os) {
    *os << (c.attackOnMove ? "attack on move" : "always") << " at " << c.speed;
}

class SpeedGate : public QV_WeaponTest, public ::testing::WithParamInterface<GateCase> {};

// Ten steps are 0.2 s, well inside the one-second lock, so a passing gate gives exactly one hit.
// The limit is inclusive: 10 hits, 9.9 does not, and without attackOnMove even a standing car
// hits.
TEST_P(SpeedGate, TriggerAndContactHitsNeedTheMinimumSpeedOnlyWithAttackOnMove) {
    const GateCase c = GetParam();
    ArmedCar(c.speed, c.attackOnMove);
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0));
    Steps(10);
    EXPECT_EQ(Hits(enemy), c.hits ? 1 : 0);
    EXPECT_FLOAT_EQ(Wear(), c.hits ? 1.0f : 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpeedGate,
                         ::testing::Values(GateCase{true, 9.9f, false}, GateCase{true, 10, true},
                                           GateCase{true, 80, true}, GateCase{false, 0, true},
                                           GateCase{false, 9.9f, true}),
                         [](const auto& info) {
                             // The prefix keeps names unique, since 9.9 occurs in both modes.
                             return std::string(info.param.attackOnMove ? "OnMove" : "Always") +
                                    test::CaseNumber(info.param.speed);
                         });

// Hits land on entry and then about 1, 2 and 3 s later. The fourth hit's lock is still running at
// 3.5 s, which is why damaging stays true.
TEST_F(QV_WeaponTest, AThreeAndAHalfSecondStayGivesFourHits) {
    ArmedCar(30);
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0));
    Steps(175);  // 3.5 s
    EXPECT_EQ(Hits(enemy), 4);
    EXPECT_FLOAT_EQ(Wear(), 4);
    EXPECT_TRUE(weapon->damaging);
}

// The lock belongs to the weapon, not to each enemy, so only the sum is fixed; how the four hits
// are split is left open.
TEST_F(QV_WeaponTest, TwoEnemiesInsideStillTakeOneHitPerSecondInTotal) {
    ArmedCar(30);
    QV_Enemy* a = Enemy("ZombieA", Vec3(-0.5f, 0, 0));
    QV_Enemy* b = Enemy("ZombieB", Vec3(0.5f, 0, 0));
    Steps(175);
    EXPECT_EQ(Hits(a) + Hits(b), 4);
    EXPECT_FLOAT_EQ(Wear(), 4);
}

TEST_F(QV_WeaponTest, TheLockDoesNotRunOutWhilePaused) {
    ArmedCar(30);
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0));
    Steps(5);
    ASSERT_EQ(Hits(enemy), 1);
    engine->timeState().SetTimeScale(0);
    // Four seconds' worth of frames would release a lock that ignored the time scale.
    Steps(200);
    EXPECT_EQ(Hits(enemy), 1);
    EXPECT_TRUE(weapon->damaging);
    engine->timeState().SetTimeScale(1);
    // 1.2 s of running time covers the rest of the lock and leaves room for just one more hit.
    Steps(60);
    EXPECT_EQ(Hits(enemy), 2);
}

TEST_F(QV_WeaponTest, ADeadEnemyStillWearsTheWeapon) {
    ArmedCar(30);
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0), false);
    // Set while the enemy is inactive, so that no step sees it alive. Wear of 2 then comes from
    // hits at the start and after one second.
    enemy->died = true;
    enemy->gameObject().SetActive(true);
    Steps(60);
    EXPECT_EQ(enemy->hp, 100000);
    EXPECT_FLOAT_EQ(Wear(), 2);
}

TEST_F(QV_WeaponTest, ObjectsThatAreNoEnemyAreIgnored) {
    ArmedCar(30);
    SceneObject* rock = Create("Rock");
    auto* rb = rock->AddComponent<Rigidbody>();
    rb->isKinematic = true;
    rock->AddComponent<SphereCollider>();
    Steps(60);
    EXPECT_EQ(Wear(), 0);
    EXPECT_FALSE(weapon->damaging);
}

TEST_F(QV_WeaponTest, ASolidContactHitsAtOnceEvenWhileTheLockIsHeldAndReleasesIt) {
    ArmedCar(15, true, false, true);  // a solid box only
    weapon->damaging = true;          // as if a trigger hit were waiting out its second
    // An enemy body flung at the weapon's box: its contact begins once.
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0, 0, 3), false);
    auto* rb = enemy->GetComponent<Rigidbody>();
    rb->isKinematic = false;
    enemy->gameObject().SetActive(true);
    rb->SetVelocity(Vec3(0, 0, -20));
    int steps = 0;
    // The gap between sphere and box is 3 - 0.4 - 0.5 = 2.1 units, about 0.1 s at speed 20. The
    // cap of 50 steps only keeps a missed contact from looping forever.
    while (Wear() == 0 && steps < 50) {
        Steps(1);
        ++steps;
    }
    ASSERT_LT(steps, 50);
    EXPECT_EQ(Hits(enemy), 1);
    EXPECT_FALSE(weapon->damaging);
    Steps(30);
    EXPECT_EQ(Hits(enemy), 1);  // one contact, one hit
    EXPECT_FLOAT_EQ(Wear(), 1);
}

TEST_F(QV_WeaponTest, AWornOutWeaponRepairedAndShownAgainHitsAgain) {
    MakeCar();
    AddType("Blades", WeaponTemplate("Blade"), {Vec3(0)});
    rack->weapons[0].weaponMaxHP = 1;  // one hit wears it out
    Own("Blades");
    player->speed = 30;
    Build();
    QV_Enemy* enemy = Enemy("Zombie", Vec3(0));
    Steps(5);
    ASSERT_EQ(Hits(enemy), 1);
    ASSERT_FALSE(Shown(0, 0));  // hidden inside the hit, before its wait
    rack->weapons[0].weaponDamaged = 0;
    rack->CheckWeapons();
    // Three steps are 0.06 s, so the second hit proves that hiding the clone in mid-wait does not
    // leave the lock held when it is shown again.
    Steps(3);
    EXPECT_EQ(Hits(enemy), 2);
}

TEST_F(QV_WeaponTest, ParticlesEmitOnlyAboveTwentyKmh) {
    MakeCar();
    prefab = WeaponTemplate("Blade");
    SceneObject* sparks = engine->prototypes().CreateObject("Sparks", &prefab->transform());
    prefab->particles = Ref<ParticleSystem>(sparks->AddComponent<ParticleSystem>());
    AddType("Blades", prefab, {Vec3(0)});
    Own("Blades");
    Build();
    weapon = Clone(0, 0);
    ASSERT_TRUE(weapon->particles);
    ASSERT_NE(weapon->particles.get(), prefab->particles.get());  // the clone's own
    // The limit itself counts as off, and 20 is repeated after 20.01 to show that emission is
    // switched off again, not just on.
    for (float speed : {20.0f, 20.01f, 20.0f, 5.0f, 90.0f}) {
        player->speed = speed;
        Steps(1);
        EXPECT_EQ(weapon->particles->emission.enabled, speed > 20) << speed;
    }
}

}  // namespace
}  // namespace cw
