// One weapon type on one car's weapon rack: its price, wear, stats, template and mounting points.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace cw {

class QV_Weapon;

struct QV_WeaponData {
    // One mounting point: the clone takes the world pose and local scale of `location`, under
    // `parent` (the car's chassis when empty).
    struct WeaponLocation {
        Ref<Transform> parent;
        Ref<Transform> location;

        static void Reflect(TypeBuilder<WeaponLocation>& t);
    };

    std::string weaponName = "Weapon";
    bool weaponEnabled = false;  // the ownership key exists
    int weaponPrice = 1000;      // coins
    float weaponMaxHP = 100;     // wear at which the type is worn out
    float weaponDamaged = 0;     // wear, shared by every clone of the type on this car
    float durability = 10;       // a hit adds 10 / durability wear
    float damage = 10;           // per hit, dealt to an enemy
    bool damageOnMove = true;    // no damage while the car is slower than 10 km/h
    Ref<QV_Weapon> weaponPrefab;
    std::vector<WeaponLocation> weaponLocation;
    std::vector<Ref<QV_Weapon>> spawnedWeapons;  // run time: the clones, in location order

    // Coins that clear the wear: the worn share of the price, rounded down.
    int RepairCost() const;
    // Pays RepairCost and clears the wear; does nothing when the balance is short.
    void Repair();

    static void Reflect(TypeBuilder<QV_WeaponData>& t);
};

}  // namespace cw
