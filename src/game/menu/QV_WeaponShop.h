// The garage's weapon shop: row i serves weapon type i of the shown car's rack; the rows offer
// the type for sale, show its durability, and offer repair and detach.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cw {

class Button;
class QV_Weapons;
class SceneObject;
class Slider;
class Text;

class QV_WeaponShop {
public:
    // One row of the shop.
    struct WeaponButton {
        Ref<SceneObject> content;
        Ref<Button> buyButton;
        Ref<Button> repairButton;
        Ref<Button> detachButton;
        Ref<Text> price;
        Ref<Text> repairPrice;
        Ref<Text> name;
        Ref<Slider> hp;
        Color orgColor{0, 0, 0, 0};  // the durability bar's own colour, captured at the first refresh

        static void Reflect(TypeBuilder<WeaponButton>& t);
    };

    // What each row's buttons do with the row's weapon name.
    struct Actions {
        std::function<void(const std::string&)> buy, repair, detach;
    };

    explicit QV_WeaponShop(std::vector<WeaponButton>& rows) : rows_(rows) {}

    // Shows the rows `rack` needs (none without a rack) and binds their buttons to `actions`.
    void Bind(const QV_Weapons* rack, const Actions& actions);
    // Rebuilds every row of `rack` from its ownership keys and wear.
    void Refresh(const QV_Weapons& rack);
    // The buttons of every row, for the press guard.
    std::vector<Button*> Buttons() const;

    // Buys every type named `weaponName` the balance covers, reading the balance for each; returns
    // the shortfall of each type it could not pay for. An owned type is left alone.
    static std::vector<int> BuyWeapon(const QV_Weapons& rack, const std::string& weaponName);
    static void RepairWeapon(QV_Weapons& rack, const std::string& weaponName);

private:
    std::vector<WeaponButton>& rows_;
};

}  // namespace cw
