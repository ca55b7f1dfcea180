// A car with a weapon rack built by hand: a weapon template in the prototype scene, mounting
// points under the car, a player state whose speed the test sets, and enemies to hit.
#pragma once

#include <string>
#include <vector>

#include "game/enemies/QV_Enemy.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/weapons/QV_Weapon.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PrefStore.h"
#include "support/EngineFixture.h"

namespace cw::test {

class WeaponRig : public EngineTest {
protected:
    static constexpr float kStep = 0.02f;  // one physics step per frame

    void SetUp() override { StartEngine(CRASHWAVE_CONTENT_DIR); }

    void Steps(int n) { Frames(n, kStep); }

    // A weapon template with a trigger box (and a solid box when asked) on its root.
    QV_Weapon* WeaponTemplate(const std::string& name, bool trigger = true, bool solid = false) {
        SceneObject* t = engine->prototypes().CreateObject(name);
        auto* w = t->AddComponent<QV_Weapon>();
        if (trigger) {
            auto* box = t->AddComponent<BoxCollider>();
            box->isTrigger = true;
            box->size = Vec3(2);
        }
        if (solid) t->AddComponent<BoxCollider>()->size = Vec3(1);
        return w;
    }

    // The car, inactive until Build(); the player state's own per-frame speed update is off, so
    // the test's speed holds.
    void MakeCar(const std::string& name = "Car") {
        car = Create(name);
        car->SetActive(false);
        rack = car->AddComponent<QV_Weapons>();
        player = car->AddComponent<QV_PlayerManager>();
        player->SetEnabled(false);
    }

    // A mounting point under the car at `pos`.
    Transform* Mount(const std::string& name, Vec3 pos) {
        SceneObject* m = Create(name, car);
        m->transform().SetLocalPosition(pos);
        return &m->transform();
    }

    QV_WeaponData& AddType(const std::string& weaponName, QV_Weapon* prefab, std::vector<Vec3> mounts) {
        QV_WeaponData d;
        d.weaponName = weaponName;
        d.weaponPrefab = Ref<QV_Weapon>(prefab);
        for (size_t i = 0; i < mounts.size(); ++i) {
            Transform* m = Mount(weaponName + " Mount " + std::to_string(i), mounts[i]);
            d.weaponLocation.push_back({Ref<Transform>(&car->transform()), Ref<Transform>(m)});
        }
        rack->weapons.push_back(d);
        return rack->weapons.back();
    }

    void Own(const std::string& weaponName) { PrefStore::Of(*engine).SetInt(car->name + "_" + weaponName, 1); }
    float StoredWear(const std::string& weaponName) {
        return PrefStore::Of(*engine).GetFloat(car->name + "_" + weaponName + "_Damage", -1);
    }

    // Enables the car (the rack loads wear) and runs its first frame (spawn and refresh).
    void Build() {
        car->SetActive(true);
        Steps(1);
    }

    QV_Weapon* Clone(size_t type, size_t i) { return rack->weapons.at(type).spawnedWeapons.at(i).get(); }
    bool Shown(size_t type, size_t i) { return Clone(type, i)->gameObject().activeSelf(); }

    // A still enemy (kinematic body, sphere) at a world position; inactive until `active`.
    QV_Enemy* Enemy(const std::string& name, Vec3 pos, bool active = true) {
        SceneObject* e = Create(name);
        e->SetActive(false);
        e->transform().SetPosition(pos);
        auto* rb = e->AddComponent<Rigidbody>();
        rb->isKinematic = true;
        rb->useGravity = false;
        e->AddComponent<SphereCollider>()->radius = 0.4f;
        auto* enemy = e->AddComponent<QV_Enemy>();
        enemy->hp = 100000;
        enemy->showHPSlider = false;
        if (active) e->SetActive(true);
        return enemy;
    }

    SceneObject* car = nullptr;
    QV_Weapons* rack = nullptr;
    QV_PlayerManager* player = nullptr;
};

}  // namespace cw::test
