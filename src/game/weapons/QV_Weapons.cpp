#include "game/weapons/QV_Weapons.h"

#include "game/data/QV_Keys.h"
#include "game/weapons/QV_Weapon.h"
#include "platform/content/Instantiate.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"

namespace cw {

namespace {
void SetAllActive(QV_WeaponData& type, bool active) {
    for (auto& w : type.spawnedWeapons)
        if (w) w->gameObject().SetActive(active);
}
}  // namespace

std::string QV_Weapons::WeaponKey(const std::string& weaponName) const {
    return QV_Keys::WeaponOwned(gameObject().name, weaponName);
}

// Wear is loaded when the rack is enabled and saved when it is disabled, so a garage car that is
// hidden and shown again, and a level that is left, both keep the store up to date.
void QV_Weapons::OnEnable() { LoadStats(); }

void QV_Weapons::Start() {
    Spawn();
    CheckWeapons();
}

void QV_Weapons::OnDisable() { SaveStats(); }

void QV_Weapons::Spawn() {
    Transform* chassis = nullptr;
    if (auto* vc = GetComponentInParent<VehicleController>(); vc && vc->chassis) chassis = &vc->chassis->transform();

    for (auto& type : weapons) {
        if (!type.weaponPrefab) continue;  // nothing to mount
        for (auto& loc : type.weaponLocation) {
            if (!loc.location) continue;
            Transform* parent = loc.parent ? loc.parent.get() : chassis;
            const Transform& at = *loc.location;
            QV_Weapon* clone = Instantiate(*type.weaponPrefab, at.position(), at.rotation(), parent);
            clone->transform().SetLocalScale(at.localScale());
            clone->weaponName = WeaponKey(type.weaponName);
            clone->hp = type.weaponMaxHP;
            clone->durability = type.durability;
            clone->attack = type.damage;
            clone->attackOnMove = type.damageOnMove;
            type.weaponEnabled = PrefStore::Of(engine()).HasKey(clone->weaponName);
            clone->gameObject().SetActive(false);
            type.spawnedWeapons.emplace_back(clone);
        }
    }
}

void QV_Weapons::CheckWeapons() {
    for (auto& type : weapons) {
        type.weaponEnabled = PrefStore::Of(engine()).HasKey(WeaponKey(type.weaponName));
        SetAllActive(type, type.weaponEnabled && type.weaponDamaged < type.weaponMaxHP);
    }
}

void QV_Weapons::DetachWeapon(const std::string& weaponName) {
    PrefStore::Of(engine()).DeleteKey(WeaponKey(weaponName));
    CheckWeapons();
}

void QV_Weapons::Damage(QV_Weapon* weapon, float damage) {
    if (!weapon) return;
    // Every type is visited: types sharing a name share the wear.
    for (auto& type : weapons) {
        if (weapon->weaponName != WeaponKey(type.weaponName)) continue;
        type.weaponDamaged += damage;
        if (type.weaponDamaged >= type.weaponMaxHP) SetAllActive(type, false);
    }
}

void QV_Weapons::LoadStats() {
    for (auto& type : weapons) {
        type.weaponDamaged =
            PrefStore::Of(engine()).GetFloat(QV_Keys::WeaponWear(gameObject().name, type.weaponName), 0);
        // Only strictly above the maximum here; CheckWeapons settles a wear equal to it.
        if (type.weaponDamaged > type.weaponMaxHP) SetAllActive(type, false);
    }
}

void QV_Weapons::SaveStats() {
    for (auto& type : weapons)
        PrefStore::Of(engine()).SetFloat(QV_Keys::WeaponWear(gameObject().name, type.weaponName), type.weaponDamaged);
}

void QV_Weapons::Reset() {
    Transform& self = transform();
    for (Transform* child : self.children())
        if (child->gameObject().name == "Weapon Locations") return;
    SceneObject* holder = gameObject().scene().CreateObject("Weapon Locations", &self);
    holder->transform().SetLocalPosition(Vec3(0));
    holder->transform().SetRotation(self.rotation());
}

}  // namespace cw
