/*
 * Fills the shop rows from the shown car's weapon rack and carries out purchases and repairs. Bind
 * picks the visible rows and ties their buttons to a weapon name; Refresh then writes texts,
 * durability and button visibility from the store and the rack. Rows and weapon types are matched
 * by index, so both methods stop at the shorter of the two lists. BuyWeapon and RepairWeapon
 * change the stored state but leave the rows alone, so a Refresh has to follow before the shop
 * shows the result.
 */
#include "game/menu/QV_WeaponShop.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"

namespace cw {

namespace {

void SetObjectActive(Button* button, bool active) {
    if (button) button->gameObject().SetActive(active);
}

// Only the listener added here is replaced; designer calls from the scene stay.
void Rebind(Button* button, const std::function<void(const std::string&)>& action, const std::string& name) {
    if (!button) return;
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([action, name] { action(name); });
}

}  // namespace

void QV_WeaponShop::Bind(const QV_Weapons* rack, const Actions& actions) {
    const size_t types = rack ? rack->weapons.size() : 0;
    if (types > rows_.size())
        Log::Error("QV_MainMenuManager: the shown car has " + std::to_string(types) +
                   " weapon types but the shop has " + std::to_string(rows_.size()) + " rows");
    const size_t rows = std::min(types, rows_.size());

    // All rows are hidden first, because the car shown before may have used more of them.
    for (auto& row : rows_)
        if (row.content) row.content->SetActive(false);
    for (size_t i = 0; i < rows; ++i)
        if (rows_[i].content) rows_[i].content->SetActive(true);

    for (size_t i = 0; i < rows; ++i) {
        WeaponButton& row = rows_[i];
        // This is also false while a parent of the row is hidden, so binding under a closed panel
        // leaves the old listeners and weapon names in place.
        if (!row.content || !row.content->activeInHierarchy()) continue;
        const std::string& name = rack->weapons[i].weaponName;
        Rebind(row.buyButton.get(), actions.buy, name);
        Rebind(row.repairButton.get(), actions.repair, name);
        Rebind(row.detachButton.get(), actions.detach, name);
    }
}

void QV_WeaponShop::Refresh(const QV_Weapons& rack) {
    const size_t rows = std::min(rack.weapons.size(), rows_.size());
    for (size_t i = 0; i < rows; ++i) {
        const QV_WeaponData& type = rack.weapons[i];
        WeaponButton& row = rows_[i];
        const bool owned = PrefStore::Of(rack.engine()).HasKey(rack.WeaponKey(type.weaponName));

        SetObjectActive(row.buyButton.get(), !owned);
        if (row.name) row.name->text = type.weaponName;
        if (row.price) row.price->text = "Buy " + type.weaponName + " For $" + std::to_string(type.weaponPrice);

        bool needsRepair = false;
        if (Slider* bar = row.hp.get()) {
            bar->SetMaxValue(type.weaponMaxHP);
            bar->SetValue(type.weaponMaxHP - type.weaponDamaged);
            if (UIImage* graphic = bar->graphic()) {
                // Transparent black means "not captured yet". The capture must come before the
                // tint below, or the tinted colour would be taken for the bar's own.
                if (row.orgColor == Color(0, 0, 0, 0)) row.orgColor = graphic->color;
                const float ratio =
                    bar->maxValue() != 0 ? std::clamp(bar->value() / bar->maxValue(), 0.0f, 1.0f) : 0.0f;
                // The less is left, the redder the bar: wear 75 of 100 leaves 25, a ratio of 0.25,
                // so the colour is a quarter of the way from red to the bar's own.
                graphic->color = Color::Lerp(Color(1, 0, 0, 1), row.orgColor, ratio);
            }
            // Repair is offered strictly below a third: with a maximum of 90, 30 left is not
            // enough, 29 is. A row without a bar never offers it.
            needsRepair = bar->value() < bar->maxValue() / 3;
        }
        SetObjectActive(row.repairButton.get(), needsRepair);
        SetObjectActive(row.detachButton.get(), owned);
        if (row.repairPrice)
            row.repairPrice->text = "Repair " + type.weaponName + " For $" + std::to_string(type.RepairCost());
    }
}

std::vector<Button*> QV_WeaponShop::Buttons() const {
    // Empty references are left out because the press guard's Watch dereferences each pointer it
    // is given. Buttons of hidden rows are included.
    std::vector<Button*> out;
    for (const WeaponButton& row : rows_)
        for (Button* b : {row.buyButton.get(), row.repairButton.get(), row.detachButton.get()})
            if (b) out.push_back(b);
    return out;
}

std::vector<int> QV_WeaponShop::BuyWeapon(const QV_Weapons& rack, const std::string& weaponName) {
    // An empty result does not prove a purchase: it also comes back for an owned weapon or an
    // unknown name.
    std::vector<int> shortfalls;
    const std::string key = rack.WeaponKey(weaponName);
    PrefStore& prefs = PrefStore::Of(rack.engine());
    // Tested once before the loop, since the first purchase sets the key that types of the same
    // name share. With two such types at 300 and 500 and 600 coins, the first is bought and the
    // second reports a shortfall of 200.
    if (prefs.HasKey(key)) return shortfalls;  // a stale button of an owned weapon
    for (const QV_WeaponData& type : rack.weapons) {
        if (type.weaponName != weaponName) continue;
        const int balance = QV_API::GetCurrency();
        if (balance >= type.weaponPrice) {
            prefs.Batch([&] {
                QV_API::ConsumeCurrency(type.weaponPrice);
                prefs.SetInt(key, 1);
            });
        } else {
            shortfalls.push_back(type.weaponPrice - balance);
        }
    }
    return shortfalls;
}

void QV_WeaponShop::RepairWeapon(QV_Weapons& rack, const std::string& weaponName) {
    PrefStore& prefs = PrefStore::Of(rack.engine());
    for (QV_WeaponData& type : rack.weapons)
        if (type.weaponName == weaponName)
            prefs.Batch([&] {  // the wear is saved with the payment, not only when the rack is hidden
                // Repair leaves the wear as it is when the balance is short; SaveStats then still
                // writes the current wear of every type on the rack.
                type.Repair();
                rack.SaveStats();
            });
}

}  // namespace cw
