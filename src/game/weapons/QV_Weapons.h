// The weapon rack on a car's root: clones every weapon type at its mounting points, shows the
// owned ones that are not worn out, keeps their shared wear and loads and saves it.
#pragma once

#include <string>
#include <vector>

#include "game/weapons/QV_WeaponData.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_Weapon;

class QV_Weapons : public Component {
public:
    std::vector<QV_WeaponData> weapons;

    // Clones the weapons, hidden; meant to run once (before the first frame).
    void Spawn();
    // Refreshes ownership and visibility of every type.
    void CheckWeapons();
    // Deletes the ownership key of the type and refreshes; the wear stays.
    void DetachWeapon(const std::string& weaponName);
    // Adds wear to the type `weapon` belongs to; hides its clones once worn out.
    void Damage(QV_Weapon* weapon, float damage);
    void LoadStats();
    void SaveStats();

    // Authoring aid for content tools (never called at run time): adds the "Weapon Locations"
    // child that holds the mounting points, unless there is one.
    void Reset();

    // Car object name + "_" + weaponName: the ownership key and a clone's identity.
    std::string WeaponKey(const std::string& weaponName) const;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_Weapons>& t);
};

}  // namespace cw
