#include "game/weapons/QV_WeaponData.h"

#include <algorithm>
#include <cmath>

#include "game/data/QV_API.h"
#include "game/weapons/QV_Weapon.h"
#include "platform/content/Reflect.h"

namespace cw {

void QV_WeaponData::WeaponLocation::Reflect(TypeBuilder<WeaponLocation>& t) {
    t.Field("parent", &WeaponLocation::parent).Field("location", &WeaponLocation::location);
}

void QV_WeaponData::Reflect(TypeBuilder<QV_WeaponData>& t) {
    // spawnedWeapons is run-time state and not authored.
    t.Field("weaponName", &QV_WeaponData::weaponName)
        .Field("weaponEnabled", &QV_WeaponData::weaponEnabled)
        .Field("weaponPrice", &QV_WeaponData::weaponPrice)
        .Field("weaponMaxHP", &QV_WeaponData::weaponMaxHP)
        .Field("weaponDamaged", &QV_WeaponData::weaponDamaged)
        .Field("durability", &QV_WeaponData::durability)
        .Field("damage", &QV_WeaponData::damage)
        .Field("damageOnMove", &QV_WeaponData::damageOnMove)
        .Field("weaponPrefab", &QV_WeaponData::weaponPrefab)
        .Field("weaponLocation", &QV_WeaponData::weaponLocation);
}

int QV_WeaponData::RepairCost() const {
    // In single precision, as the shop shows it.
    const float r = std::clamp(weaponDamaged / weaponMaxHP, 0.0f, 1.0f);
    return static_cast<int>(std::floor(static_cast<float>(weaponPrice) * r));
}

void QV_WeaponData::Repair() {
    const int cost = RepairCost();
    if (QV_API::GetCurrency() < cost) return;
    QV_API::ConsumeCurrency(cost);
    weaponDamaged = 0;
}

}  // namespace cw
