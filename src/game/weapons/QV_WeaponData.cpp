/*
 * Prices a repair by the share of wear and clears the wear once it is paid.
 */
#include "game/weapons/QV_WeaponData.h"

#include <algorithm>
#include <cmath>

#include "game/data/QV_API.h"
#include "game/weapons/QV_Weapon.h"

namespace cw {

int QV_WeaponData::RepairCost() const {
    // In single precision, as the shop shows it.
    const float r = std::clamp(weaponDamaged / weaponMaxHP, 0.0f, 1.0f);
    // Price 999 with wear 50 of 100 gives 499.5, so 499 coins; wear beyond the maximum costs the
    // full price.
    return static_cast<int>(std::floor(static_cast<float>(weaponPrice) * r));
}

void QV_WeaponData::Repair() {
    const int cost = RepairCost();
    if (QV_API::GetCurrency() < cost) return;
    QV_API::ConsumeCurrency(cost);
    weaponDamaged = 0;
}

}  // namespace cw
