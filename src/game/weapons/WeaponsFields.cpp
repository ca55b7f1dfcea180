// The fields and operations the weapon components and assets offer to data files. They live here,
// not in each component's source, so that only these files compile the reflection templates.

#include "game/gameplay/QV_PlayerManager.h"
#include "game/weapons/QV_Weapon.h"
#include "game/weapons/QV_WeaponData.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/content/Reflect.h"
#include "platform/render/ParticleSystem.h"

namespace cw {

// On a clone made by the rack, most of these values are replaced: Spawn copies name, hp,
// durability, attack and attackOnMove from the type's data, and Start looks up player and weapons
// among the parents. The particles reference is not filled in by either, so it has to come from
// the template.
void QV_Weapon::Reflect(TypeBuilder<QV_Weapon>& t) {
    t.Field("player", &QV_Weapon::player)
        .Field("weapons", &QV_Weapon::weapons)
        .Field("weaponName", &QV_Weapon::weaponName)
        .Field("hp", &QV_Weapon::hp)
        .Field("durability", &QV_Weapon::durability)
        .Field("attack", &QV_Weapon::attack)
        .Field("attackOnMove", &QV_Weapon::attackOnMove)
        .Field("damaging", &QV_Weapon::damaging)
        .Field("particles", &QV_Weapon::particles);
}

// Spawn skips an entry without a location, so that type gets one clone fewer.
void QV_WeaponData::WeaponLocation::Reflect(TypeBuilder<WeaponLocation>& t) {
    t.Field("parent", &WeaponLocation::parent).Field("location", &WeaponLocation::location);
}

// Authored weaponEnabled and weaponDamaged do not last: CheckWeapons sets the first from the
// ownership key, and LoadStats sets the second from the store, or to 0 when nothing is stored.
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

// Spawn adds to the existing clones, so calling it again mounts a second set. LoadStats overwrites
// wear not yet saved and can only hide clones; CheckWeapons is what shows them again.
void QV_Weapons::Reflect(TypeBuilder<QV_Weapons>& t) {
    t.Field("weapons", &QV_Weapons::weapons)
        .Op("Spawn", &QV_Weapons::Spawn)
        .Op("CheckWeapons", &QV_Weapons::CheckWeapons)
        .Op("DetachWeapon", &QV_Weapons::DetachWeapon)
        .Op("LoadStats", &QV_Weapons::LoadStats)
        .Op("SaveStats", &QV_Weapons::SaveStats)
        .Op("Reset", &QV_Weapons::Reset);
}

}  // namespace cw
