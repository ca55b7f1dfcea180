#include "app/MenuAutoplay.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "game/data/QV_API.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIManager.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UISystem.h"

namespace cw::app {

namespace {

constexpr double kSettle = 1.0;      // seconds in a fresh menu before the first press
constexpr double kClickPause = 1.0;  // seconds between presses: each one lands a frame later

Button* ButtonFor(SceneObject& panel, const std::string& operation) {
    for (Button* b : panel.GetComponentsInChildren<Button>())
        for (const PersistentCall& call : b->onClick.persistent().calls)
            if (call.operation == operation) return b;
    return nullptr;
}

// The weapon type of `rack` not yet owned with the lowest price the balance covers, or -1.
int CheapestAffordable(const QV_Weapons& rack) {
    const int balance = QV_API::GetCurrency();
    int best = -1, bestPrice = INT_MAX;
    for (size_t i = 0; i < rack.weapons.size(); ++i) {
        const QV_WeaponData& type = rack.weapons[i];
        if (PrefStore::Of(rack.engine()).HasKey(rack.WeaponKey(type.weaponName))) continue;
        if (type.weaponPrice <= balance && type.weaponPrice < bestPrice) {
            best = static_cast<int>(i);
            bestPrice = type.weaponPrice;
        }
    }
    return best;
}

bool RackComplete(const QV_Weapons& rack) {
    for (const QV_WeaponData& type : rack.weapons)
        if (!PrefStore::Of(rack.engine()).HasKey(rack.WeaponKey(type.weaponName))) return false;
    return true;
}

// An owned weapon type worn past two thirds (where the garage offers the repair) whose repair
// the balance covers, or -1.
int RepairDue(const QV_Weapons& rack) {
    for (size_t i = 0; i < rack.weapons.size(); ++i) {
        const QV_WeaponData& type = rack.weapons[i];
        if (!PrefStore::Of(rack.engine()).HasKey(rack.WeaponKey(type.weaponName))) continue;
        if (type.weaponMaxHP - type.weaponDamaged < type.weaponMaxHP / 3 && type.RepairCost() <= QV_API::GetCurrency())
            return static_cast<int>(i);
    }
    return -1;
}

// The catalogue index of the car after `index` when the balance covers its price and its two
// cheapest weapons (a bare new car is weaker than an armed old one), or -1.
int NextCarAffordable(int index) {
    const QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue || index + 1 >= static_cast<int>(catalogue->playerVehicles.size())) return -1;
    const auto& next = catalogue->playerVehicles[index + 1];
    std::vector<int> prices;
    if (const QV_Weapons* rack = next.vehicle ? next.vehicle->GetComponent<QV_Weapons>() : nullptr)
        for (const QV_WeaponData& type : rack->weapons) prices.push_back(type.weaponPrice);
    std::sort(prices.begin(), prices.end());
    int needed = next.price;
    for (size_t i = 0; i < prices.size() && i < 2; ++i) needed += prices[i];
    return needed <= QV_API::GetCurrency() ? index + 1 : -1;
}

// What a player does with the coins, in order: repairs, the weapons of the car, then (with
// the rack complete) saving for the next car.
bool WouldShop(const QV_Weapons& rack, int carIndex) {
    return RepairDue(rack) >= 0 || CheapestAffordable(rack) >= 0 ||
           (RackComplete(rack) && NextCarAffordable(carIndex) >= 0);
}

bool Shown(const Ref<SceneObject>& panel) { return panel && panel->activeInHierarchy(); }

}  // namespace

void MenuAutoplay::Tick(Engine& engine, double time) {
    if (QV_MainMenuManager* menu = engine.scene().FindFirstObjectOfType<QV_MainMenuManager>()) {
        fromMenu_ = true;
        Menu(engine, *menu, time);
        return;
    }
    // A run that began in the menu goes back there to spend the coins: always after a cleared
    // wave, and after a lost one when the garage has a weapon the coins now cover.
    QV_UIManager* hud = engine.scene().FindFirstObjectOfType<QV_UIManager>();
    if (fromMenu_ && hud) {
        SceneObject* result = nullptr;
        if (Shown(hud->waveOver)) {
            result = hud->waveOver.get();
        } else if (Shown(hud->gameOver)) {
            QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
            QV_Weapons* rack = gm && gm->playerVehicle ? gm->playerVehicle->GetComponent<QV_Weapons>() : nullptr;
            if (rack && WouldShop(*rack, PrefStore::Of(engine).GetInt("SelectedPlayerVehicleIndex", 0)))
                result = hud->gameOver.get();
        }
        if (result)
            if (Button* home = ButtonFor(*result, "QuitGame")) {
                level_.Report(result == hud->waveOver.get(), time);
                Click(engine, home->gameObject().Path(), time);
                return;
            }
    }
    level_.Tick(engine, time);
}

void MenuAutoplay::Menu(Engine& engine, QV_MainMenuManager& menu, double time) {
    if (menu_.get() != &menu) {
        menu_ = Ref<QV_MainMenuManager>(&menu);
        step_ = Step::Arrive;
        arrivedAt_ = time;
    }
    if (!menu.shownVehicle() || time < arrivedAt_ + kSettle) return;  // the garage is still coming up

    switch (step_) {
        case Step::Arrive:
            // Back from a run (the first visit goes straight to the next wave).
            step_ = playedBefore_ ? Step::Shop : Step::Play;
            break;
        case Step::Shop:
            if (time < nextClickAt_) return;
            if (!Shop(engine, menu)) step_ = Step::Play;  // one press per pause until nothing is left to do
            nextClickAt_ = time + kClickPause;
            break;
        case Step::Play: {
            if (time < nextClickAt_) return;
            // Only an owned car offers the next wave: browse to one.
            if (!menu.nextWaveButton || !menu.nextWaveButton->gameObject().activeInHierarchy()) {
                for (SceneObject* root : engine.scene().roots())
                    if (Button* next = root->activeInHierarchy() ? ButtonFor(*root, "SelectNext") : nullptr) {
                        Click(engine, next->gameObject().Path(), time);
                        break;
                    }
                return;
            }
            if (Click(engine, menu.nextWaveButton->gameObject().Path(), time)) {
                playedBefore_ = true;
                step_ = Step::Wait;
            }
            break;
        }
        case Step::Wait:
            break;  // the level is loading
    }
}

bool MenuAutoplay::Shop(Engine& engine, QV_MainMenuManager& menu) {
    QV_PlayerManager* car = menu.shownVehicle();
    QV_Weapons* rack = car ? car->GetComponent<QV_Weapons>() : nullptr;
    if (!rack) return false;
    auto press = [&](const Ref<Button>& button, const std::string& what) {
        if (!button || !button->gameObject().activeInHierarchy()) return false;
        std::string why;
        if (!ClickPath(engine, button->gameObject().Path(), why)) {
            Log::Error("autoplay: " + why);
            return false;
        }
        Log::Debug("autoplay: buying " + what);
        return true;
    };
    // Browsed on to a car not owned yet: buy it (it was affordable when the bot browsed).
    if (menu.buyVehicleButton && menu.buyVehicleButton->gameObject().activeInHierarchy()) {
        const QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
        const int price = catalogue ? catalogue->playerVehicles[menu.selectedPlayerVehicleIndex].price : 0;
        return press(menu.buyVehicleButton, car->gameObject().name + " for " + std::to_string(price) + " coins");
    }
    const auto row = [&](int i) -> QV_MainMenuManager::WeaponButton* {
        return i >= 0 && i < static_cast<int>(menu.weaponButtons.size()) ? &menu.weaponButtons[i] : nullptr;
    };
    const int repair = RepairDue(*rack);
    if (auto* r = row(repair))
        return press(r->repairButton, "a repair of " + rack->weapons[repair].weaponName + " for " +
                                          std::to_string(rack->weapons[repair].RepairCost()) + " coins");
    const int weapon = CheapestAffordable(*rack);
    if (auto* r = row(weapon))
        return press(r->buyButton, rack->weapons[weapon].weaponName + " for " +
                                       std::to_string(rack->weapons[weapon].weaponPrice) + " coins");
    if (RackComplete(*rack) && NextCarAffordable(menu.selectedPlayerVehicleIndex) >= 0)
        for (SceneObject* root : engine.scene().roots())
            if (Button* next = root->activeInHierarchy() ? ButtonFor(*root, "SelectNext") : nullptr) {
                std::string why;
                return ClickPath(engine, next->gameObject().Path(), why);
            }
    return false;
}

bool MenuAutoplay::Click(Engine& engine, const std::string& path, double time) {
    if (time < nextClickAt_) return false;
    nextClickAt_ = time + kClickPause;
    std::string why;
    if (!ClickPath(engine, path, why)) {
        Log::Error("autoplay: " + why);
        return false;
    }
    return true;
}

}  // namespace cw::app
