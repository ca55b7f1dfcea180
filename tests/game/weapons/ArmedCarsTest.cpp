// The shipped cars and weapon templates: every rack mounts real weapons where the car can use them.
#include <map>
#include <set>
#include <string>

#include "game/data/QV_PlayerVehicles.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/weapons/QV_Weapon.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/content/Content.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/ParticleSystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Checks the shipped content rather than test data: the car templates, their weapon racks and the
// project's layer matrix. The expected figures are repeated in kCatalogue, so a change of price,
// damage or durability in the content must be made there as well. The main test marks all weapons
// of a car as owned, spawns the car on a ground plane, lets it settle and then inspects the
// mounted weapons.
struct TypeStats {
    int price;
    float damage, durability;
};

const std::map<std::string, TypeStats> kCatalogue = {
    {"Ram Spikes", {600, 30, 40}},    {"Side Saws", {1500, 25, 32}},  {"Roof Spikes", {1200, 35, 48}},
    {"Wheel Blades", {2500, 45, 24}}, {"Rear Flail", {4000, 60, 40}},
};

class ArmedCarsTest : public test::EngineTest {
protected:
    void SetUp() override {
        // The static pointer outlives the engine of an earlier test, so it is cleared before the
        // new engine starts.
        QV_PlayerVehicles::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
};

TEST_F(ArmedCarsTest, EveryCatalogueCarMountsSeveralOwnedWeaponTypesOnItsChassis) {
    const QV_PlayerVehicles* cars = QV_PlayerVehicles::Instance();
    ASSERT_NE(cars, nullptr);
    SceneObject* ground = Create("Ground");
    ground->layer = LayerMask::NameToLayer(*engine, "Ground");
    ground->AddComponent<PlaneCollider>();
    const int weaponLayer = LayerMask::NameToLayer(*engine, "Weapon");
    std::set<std::string> typesSeen;
    float x = -30;
    for (auto& entry : cars->playerVehicles) {
        const SceneObject& templ = entry.vehicle->gameObject();
        const auto* rackTemplate = templ.GetComponent<QV_Weapons>();
        ASSERT_NE(rackTemplate, nullptr) << templ.name;
        EXPECT_GE(rackTemplate->weapons.size(), 3u) << templ.name;
        // Ownership is stored as "<car>_<weapon>" and has to be set before the spawn, because the
        // rack is expected to hold its weapons by the time it is inspected.
        for (auto& type : rackTemplate->weapons) PrefStore::Of(*engine).SetInt(templ.name + "_" + type.weaponName, 1);

        VehicleController* vc = SpawnVehicle(*templ.GetComponent<VehicleController>(), Vec3(x, 0.5f, 0),
                                             Quat(1, 0, 0, 0), false, false, false);
        // Cars stay in the scene after their turn, so each one is placed 15 units further along,
        // clear of the last.
        x += 15;
        ASSERT_NE(vc, nullptr);
        ASSERT_EQ(vc->gameObject().name, templ.name);  // the weapon keys above use it
        // A hundred steps of 0.02 make two simulated seconds.
        Frames(100, 0.02f);                            // settled on its springs

        auto* rack = vc->GetComponent<QV_Weapons>();
        for (auto& type : rack->weapons) {
            SCOPED_TRACE(templ.name + " " + type.weaponName);
            typesSeen.insert(type.weaponName);
            auto it = kCatalogue.find(type.weaponName);
            // Fatal, because the iterator is dereferenced next. It also means that a weapon type
            // unknown to kCatalogue stops the test.
            ASSERT_NE(it, kCatalogue.end());
            EXPECT_EQ(type.weaponPrice, it->second.price);
            EXPECT_EQ(type.damage, it->second.damage);
            EXPECT_EQ(type.durability, it->second.durability);
            EXPECT_EQ(type.weaponMaxHP, 100);
            // An empty list would let the loop below pass without checking a single weapon.
            ASSERT_FALSE(type.spawnedWeapons.empty());
            for (auto& w : type.spawnedWeapons) {
                EXPECT_TRUE(w->gameObject().activeInHierarchy());
                EXPECT_EQ(w->transform().parent(), &vc->chassis->transform());
                EXPECT_EQ(w->gameObject().layer, weaponLayer);
                EXPECT_EQ(w->player.get(), vc->GetComponent<QV_PlayerManager>());
                ASSERT_TRUE(w->particles);
                EXPECT_TRUE(w->particles->transform().IsChildOf(w->transform()));  // its own sparks
                bool trigger = false, solid = false;
                // The conditional picks which flag to set, so a weapon passes with at least one
                // trigger box and one solid box, in whatever order they were added.
                for (auto* c : w->gameObject().GetComponents<BoxCollider>()) (c->isTrigger ? trigger : solid) = true;
                EXPECT_TRUE(trigger && solid);
            }
        }
        // Standing on its wheels: the weapons do not touch the ground.
        EXPECT_GT(vc->transform().up().y, 0.99f) << templ.name;
        // An up.y above 0.99 allows a tilt of about 8 degrees. Together with a speed below 0.2 it
        // rules out a car that is propped up or pushed about by its own weapons.
        EXPECT_LT(glm::length(vc->GetComponent<Rigidbody>()->velocity()), 0.2f) << templ.name;
    }
    // Names outside kCatalogue were refused above, so equal sizes mean that each catalogued type
    // is mounted on at least one car.
    EXPECT_EQ(typesSeen.size(), kCatalogue.size());
}

TEST_F(ArmedCarsTest, WeaponsTouchEnemiesButNotTheGroundOrTheirOwnCar) {
    const ProjectSettings& p = Content::Of(*engine).project();
    const int weapon = p.LayerIndex("Weapon");
    // A missing layer would make the collision queries below meaningless, so the index is checked
    // first.
    ASSERT_GE(weapon, 0);
    EXPECT_TRUE(p.LayersCollide(weapon, p.LayerIndex("Enemy")));
    EXPECT_TRUE(p.LayersCollide(weapon, p.LayerIndex("Fragment")));  // weapons break fences and crates
    // Player and WheelCollider cover the car that carries the weapon, and Weapon covers its
    // neighbours on the same rack.
    for (const char* other : {"Ground", "Player", "WheelCollider", "Weapon"})
        EXPECT_FALSE(p.LayersCollide(weapon, p.LayerIndex(other))) << other;
}

}  // namespace
}  // namespace cw
