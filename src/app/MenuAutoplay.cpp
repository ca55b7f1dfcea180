#include "app/MenuAutoplay.h"

#include <climits>

#include "game/data/QV_API.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIManager.h"
#include "game/menu/QV_MainMenuManager.h"
#include "game/weapons/QV_Weapons.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/prefs/Prefs.h"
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
        if (Prefs::HasKey(rack.WeaponKey(type.weaponName))) continue;
        if (type.weaponPrice <= balance && type.weaponPrice < bestPrice) {
            best = static_cast<int>(i);
            bestPrice = type.weaponPrice;
        }
    }
    return best;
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
            if (rack && CheapestAffordable(*rack) >= 0) result = hud->gameOver.get();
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
            BuyCheapestWeapon(engine, menu);  // one purchase per cleared wave, if any is affordable
            step_ = Step::Play;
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

bool MenuAutoplay::BuyCheapestWeapon(Engine& engine, QV_MainMenuManager& menu) {
    QV_PlayerManager* car = menu.shownVehicle();
    QV_Weapons* rack = car ? car->GetComponent<QV_Weapons>() : nullptr;
    const int best = rack ? CheapestAffordable(*rack) : -1;
    if (best < 0 || best >= static_cast<int>(menu.weaponButtons.size()) || !menu.weaponButtons[best].buyButton)
        return false;
    const int bestPrice = rack->weapons[best].weaponPrice;
    std::string why;
    if (!ClickPath(engine, menu.weaponButtons[best].buyButton->gameObject().Path(), why)) {
        Log::Error("autoplay: " + why);
        return false;
    }
    Log::Debug("autoplay: buying " + rack->weapons[best].weaponName + " for " + std::to_string(bestPrice) + " coins");
    return true;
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
