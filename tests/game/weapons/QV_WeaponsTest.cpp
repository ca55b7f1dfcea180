/*
 * Checks how a car's weapon rack spawns, shows, wears out, stores and repairs its weapons. Each
 * type holds one wear value for all its clones; ownership and wear live in preferences under keys
 * made from the car's and the type's names. Enabling the car loads wear, its first frame spawns
 * clones and refreshes what is shown, and disabling or destroying it writes wear back. Tests
 * therefore prepare types and preferences first, call Build, and then hit, detach or toggle the
 * car. The repair cases at the end work on a bare type and the currency balance, without a rack.
 */
#include "game/data/QV_API.h"
#include "game/weapons/QV_Weapons.h"
#include "game/weapons/WeaponRig.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "support/CaseName.h"

namespace cw {
namespace {

class QV_WeaponsTest : public test::WeaponRig {};

TEST_F(QV_WeaponsTest, SpawnClonesEveryLocationHiddenWithTheTypeStats) {
    MakeCar();
    QV_Weapon* prefab = WeaponTemplate("Spikes");
    // This reference points into rack->weapons. The later AddType appends to that vector and may
    // move its elements, so every edit through it comes first.
    auto& type = AddType("Ram Spikes", prefab, {Vec3(0, 0, 2), Vec3(1, 0, 2)});
    type.durability = 8;
    type.damage = 25;
    type.damageOnMove = false;
    type.weaponMaxHP = 80;
    Transform* m = type.weaponLocation[1].location.get();
    m->SetLocalScale(Vec3(2, 3, 4));
    m->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), math::Up));
    // Moving the car after placing the mounts separates local from world space: the second mount
    // at local (1, 0, 2) ends up at (6, 0, 2), where its clone is expected.
    car->transform().SetPosition(Vec3(5, 0, 0));
    AddType("Side Saws", prefab, {});
    Build();

    ASSERT_EQ(rack->weapons[0].spawnedWeapons.size(), 2u);
    // A type without locations is legal and simply gets no clones.
    EXPECT_TRUE(rack->weapons[1].spawnedWeapons.empty());
    for (size_t i = 0; i < 2; ++i) {
        QV_Weapon* w = Clone(0, i);
        EXPECT_FALSE(Shown(0, i));  // not owned
        EXPECT_EQ(w->weaponName, "Car_Ram Spikes");
        EXPECT_EQ(w->hp, 80);
        EXPECT_EQ(w->durability, 8);
        EXPECT_EQ(w->attack, 25);
        EXPECT_FALSE(w->attackOnMove);
        EXPECT_EQ(w->transform().parent(), &car->transform());
    }
    // The clone hangs under the car, not under its mount, so it has to take over the mount's world
    // position, rotation and scale.
    QV_Weapon* second = Clone(0, 1);
    EXPECT_NEAR(glm::distance(second->transform().position(), Vec3(6, 0, 2)), 0, 1e-5f);
    EXPECT_NEAR(glm::dot(second->transform().rotation(), m->rotation()), 1, 1e-5f);
    EXPECT_EQ(second->transform().localScale(), Vec3(2, 3, 4));
    EXPECT_FALSE(rack->weapons[0].weaponEnabled);
}

// A location's own parent wins; only an empty one falls back to the vehicle's chassis.
TEST_F(QV_WeaponsTest, LocationWithoutParentGoesUnderTheChassis) {
    MakeCar();
    SceneObject* chassis = Create("Chassis", car);
    SceneObject* holder = Create("Holder", car);
    auto* vc = car->AddComponent<VehicleController>();
    vc->chassis = Ref<SceneObject>(chassis);
    auto& type = AddType("Roof Spikes", WeaponTemplate("Roof"), {Vec3(0, 1, 0), Vec3(0, 1, 1)});
    type.weaponLocation[0].parent = nullptr;
    type.weaponLocation[1].parent = Ref<Transform>(&holder->transform());
    Build();
    EXPECT_EQ(Clone(0, 0)->transform().parent(), &chassis->transform());
    EXPECT_EQ(Clone(0, 1)->transform().parent(), &holder->transform());
}

TEST_F(QV_WeaponsTest, TwoLocationsShareWearAndVanishTogetherAtTheMaximum) {
    MakeCar();
    AddType("Side Saws", WeaponTemplate("Saw"), {Vec3(-1, 0, 0), Vec3(1, 0, 0)});
    Own("Side Saws");
    Build();
    ASSERT_TRUE(Shown(0, 0) && Shown(0, 1));
    EXPECT_TRUE(rack->weapons[0].weaponEnabled);

    // Default stats: 1 wear per hit, worn out at the 100th hit summed over both clones.
    for (int i = 0; i < 99; ++i) rack->Damage(Clone(0, i % 2), 1);
    EXPECT_FLOAT_EQ(rack->weapons[0].weaponDamaged, 99);
    EXPECT_TRUE(Shown(0, 0) && Shown(0, 1));
    rack->Damage(Clone(0, 1), 1);
    EXPECT_FALSE(Shown(0, 0));
    EXPECT_FALSE(Shown(0, 1));
}

TEST_F(QV_WeaponsTest, WearOfAnUnknownWeaponChangesNothing) {
    MakeCar();
    AddType("Saw", WeaponTemplate("Saw"), {Vec3(0)});
    Own("Saw");
    Build();
    QV_Weapon* stranger = Clone(0, 0);
    // Damage finds the type through the clone's weaponName. After the renaming it no longer equals
    // "Car_Saw", so even 500 wear is dropped.
    stranger->weaponName = "Other_Saw";
    rack->Damage(stranger, 500);
    EXPECT_EQ(rack->weapons[0].weaponDamaged, 0);
    EXPECT_TRUE(Shown(0, 0));
}

// Wear stored before the car is shown, and what the next refresh shows.
struct StoredWearCase {
    float stored;
    bool hiddenByLoad;  // the load step alone hides clones already shown
    bool shownAfterRefresh;
};
void PrintTo(const StoredWearCase& c, std::ostream* os) { *os << "stored wear " << c.stored; }

class StoredWear : public test::WeaponRig, public ::testing::WithParamInterface<StoredWearCase> {};

// Loading and refreshing differ at exactly the maximum of 100: LoadStats leaves the clone shown
// and CheckWeapons hides it. At 99.9 both keep it, and at 100.5 the load already hides it.
TEST_P(StoredWear, LoadHidesAboveTheMaximumAndRefreshAtIt) {
    const StoredWearCase c = GetParam();
    MakeCar();
    AddType("Flail", WeaponTemplate("Flail"), {Vec3(0, 0, -2)});
    Own("Flail");
    Build();
    ASSERT_TRUE(Shown(0, 0));
    PrefStore::Of(*engine).SetFloat("Car_Flail_Damage", c.stored);
    rack->LoadStats();
    EXPECT_EQ(rack->weapons[0].weaponDamaged, c.stored);
    EXPECT_EQ(Shown(0, 0), !c.hiddenByLoad);
    rack->CheckWeapons();
    EXPECT_EQ(Shown(0, 0), c.shownAfterRefresh);

    // The same on a fresh car whose wear is loaded before it spawns.
    SetUp();
    MakeCar();
    AddType("Flail", WeaponTemplate("Flail"), {Vec3(0, 0, -2)});
    Own("Flail");
    // Must come before Build, because enabling the car is what reads the stored wear.
    PrefStore::Of(*engine).SetFloat("Car_Flail_Damage", c.stored);
    Build();
    EXPECT_EQ(Shown(0, 0), c.shownAfterRefresh);
}

INSTANTIATE_TEST_SUITE_P(Wear, StoredWear,
                         ::testing::Values(StoredWearCase{99.9f, false, true}, StoredWearCase{100, false, false},
                                           StoredWearCase{100.5f, true, false}),
                         [](const auto& info) { return "Wear" + test::CaseNumber(info.param.stored); });

// Detaching removes the ownership key and hides the clones but leaves the wear alone, so selling
// and buying back is no free repair: the blades return with 30 and the spikes stay hidden at 100.
TEST_F(QV_WeaponsTest, DetachKeepsWearAndBuyingAgainBringsItBack) {
    MakeCar();
    AddType("Blades", WeaponTemplate("Blade"), {Vec3(1, 0, 1)});
    AddType("Spikes", WeaponTemplate("Spike"), {Vec3(0, 0, 2)});
    Own("Blades");
    Own("Spikes");
    Build();
    for (int i = 0; i < 30; ++i) rack->Damage(Clone(0, 0), 1);
    for (int i = 0; i < 100; ++i) rack->Damage(Clone(1, 0), 1);
    ASSERT_FALSE(Shown(1, 0));

    rack->DetachWeapon("Blades");
    rack->DetachWeapon("Spikes");
    EXPECT_FALSE(PrefStore::Of(*engine).HasKey("Car_Blades"));
    EXPECT_FALSE(rack->weapons[0].weaponEnabled);
    EXPECT_FALSE(Shown(0, 0));
    EXPECT_FLOAT_EQ(rack->weapons[0].weaponDamaged, 30);

    car->SetActive(false);  // saved on disable, detached or not
    EXPECT_FLOAT_EQ(StoredWear("Blades"), 30);
    EXPECT_FLOAT_EQ(StoredWear("Spikes"), 100);

    Own("Blades");
    Own("Spikes");
    car->SetActive(true);
    // No frame runs after the car is enabled here, so the refresh is called directly.
    rack->CheckWeapons();
    EXPECT_FLOAT_EQ(rack->weapons[0].weaponDamaged, 30);
    EXPECT_TRUE(Shown(0, 0));
    EXPECT_FALSE(Shown(1, 0));  // still worn out
}

TEST_F(QV_WeaponsTest, EveryTypeGetsAWearKeyWhenTheRackIsDisabled) {
    MakeCar();
    AddType("Saws", WeaponTemplate("Saw"), {Vec3(0)});
    AddType("Flail", WeaponTemplate("Flail"), {});
    Build();
    // -1 is what StoredWear returns for an absent key, which tells "never saved" from a saved wear
    // of 0.
    EXPECT_EQ(StoredWear("Saws"), -1);
    // Saving depends neither on ownership nor on clones: nothing is owned here, and Flail has no
    // location at all.
    car->SetActive(false);
    EXPECT_EQ(StoredWear("Saws"), 0);
    EXPECT_EQ(StoredWear("Flail"), 0);
}

TEST_F(QV_WeaponsTest, WearIsSavedWhenTheSceneIsLeft) {
    MakeCar();
    AddType("Saws", WeaponTemplate("Saw"), {Vec3(0)});
    Own("Saws");
    Build();
    rack->Damage(Clone(0, 0), 7.5f);
    // Destroys the car without disabling it first. From here on car and rack point to destroyed
    // objects, so the key is spelled out below instead of calling StoredWear, which reads
    // car->name.
    scene().Clear();
    EXPECT_FLOAT_EQ(PrefStore::Of(*engine).GetFloat("Car_Saws_Damage"), 7.5f);
}

TEST_F(QV_WeaponsTest, HidingAndShowingClonesOnceAndReloadsWear) {
    MakeCar();
    AddType("Saws", WeaponTemplate("Saw"), {Vec3(0), Vec3(1, 0, 0)});
    Own("Saws");
    Build();
    for (int round = 0; round < 3; ++round) {
        car->SetActive(false);
        // Written while the car is inactive: disabling it has just saved the rack's own wear,
        // which would overwrite an earlier value. The rounds load 0, 10 and 20.
        PrefStore::Of(*engine).SetFloat("Car_Saws_Damage", 10.0f * round);
        car->SetActive(true);
        Steps(2);
        EXPECT_FLOAT_EQ(rack->weapons[0].weaponDamaged, 10.0f * round);
    }
    EXPECT_EQ(rack->weapons[0].spawnedWeapons.size(), 2u);
    EXPECT_EQ(car->transform().childCount(), 4);  // two mounts, two clones
}

TEST_F(QV_WeaponsTest, AuthoringAidAddsTheLocationsHolderOnce) {
    SceneObject* c = Create("Truck");
    // A moved and turned truck makes the local checks meaningful; a holder left at the world
    // origin would fail them.
    c->transform().SetPositionAndRotation(Vec3(3, 1, 2), glm::angleAxis(glm::radians(30.0f), math::Up));
    auto* r = c->AddComponent<QV_Weapons>();
    r->Reset();
    ASSERT_EQ(c->transform().childCount(), 1);
    Transform* holder = c->transform().GetChild(0);
    EXPECT_EQ(holder->gameObject().name, "Weapon Locations");
    EXPECT_NEAR(glm::length(holder->localPosition()), 0, 1e-6f);
    EXPECT_NEAR(glm::dot(holder->rotation(), c->transform().rotation()), 1, 1e-6f);
    // Running it again must find the existing holder, not add a second one.
    r->Reset();
    EXPECT_EQ(c->transform().childCount(), 1);
    EXPECT_EQ(c->transform().GetChild(0), holder);
}

}  // namespace
}  // namespace cw

namespace cw {
namespace {

// The repair pays the worn share of the price, rounded down, and only when the coins are there.
struct RepairCase {
    int price;
    float wear, maxHP;
    int coins;
    int cost;
    bool repaired;
};
void PrintTo(const RepairCase& c, std::ostream* os) {
    *os << "price " << c.price << ", wear " << c.wear << " of " << c.maxHP << ", coins " << c.coins;
}

class Repair : public test::WeaponRig, public ::testing::WithParamInterface<RepairCase> {};

// The cost is price times worn share, so 1500 at 33.3 of 100 gives 499.5 and is charged as 499.
// When the coins fall short, wear and balance both stay as they were.
TEST_P(Repair, CostsTheWornShareOfThePrice) {
    const RepairCase c = GetParam();
    QV_WeaponData type;
    type.weaponPrice = c.price;
    type.weaponDamaged = c.wear;
    type.weaponMaxHP = c.maxHP;
    EXPECT_EQ(type.RepairCost(), c.cost);
    // This adds to the balance, so the expected totals hold only if it starts at zero.
    QV_API::AddCurrency(c.coins);
    type.Repair();
    EXPECT_EQ(type.weaponDamaged, c.repaired ? 0 : c.wear);
    EXPECT_EQ(QV_API::GetCurrency(), c.repaired ? c.coins - c.cost : c.coins);
}

INSTANTIATE_TEST_SUITE_P(Costs, Repair,
                         ::testing::Values(RepairCase{1000, 70, 100, 700, 700, true},  // exactly affordable
                                           RepairCase{1000, 70, 100, 699, 700, false},
                                           RepairCase{1000, 140, 100, 5000, 1000, true},   // capped at the price
                                           RepairCase{1500, 33.3f, 100, 5000, 499, true},  // rounded down
                                           RepairCase{600, 0, 100, 0, 0, true}),
                         [](const auto& info) {
                             // Coins are part of the name because the first two cases differ in
                             // nothing else, and GoogleTest needs unique names.
                             const RepairCase& c = info.param;
                             return "Price" + std::to_string(c.price) + "Wear" + test::CaseNumber(c.wear) + "Coins" +
                                    std::to_string(c.coins);
                         });

}  // namespace
}  // namespace cw
