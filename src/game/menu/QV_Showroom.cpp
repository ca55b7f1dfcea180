/*
 * Spawns the garage cars, switches between them and keeps their ownership in the preference store.
 * CreateVehicles must fill the car list before Show, which uses the catalogue index directly as a
 * list index. Ownership is the value 1 under a key made from the template object's name, and
 * marking, checking and buying all go through that one key.
 */
#include "game/menu/QV_Showroom.h"

#include "game/data/QV_API.h"
#include "game/data/QV_Keys.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

namespace cw {

namespace {

// Reads through entry.vehicle unchecked, so each caller tests it first.
std::string OwnershipKey(const QV_Showroom::Entry& entry) {
    return QV_Keys::CarOwned(entry.vehicle->gameObject().name);
}

}  // namespace

void QV_Showroom::CreateVehicles(const Transform* at) {
    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue) return;
    const Vec3 position = at ? at->position() : Vec3(0);
    const Quat rotation = at ? at->rotation() : Quat(1, 0, 0, 0);
    for (auto& entry : catalogue->playerVehicles) {
        VehicleController* templ = entry.vehicle ? entry.vehicle->GetComponent<VehicleController>() : nullptr;
        if (!templ) {
            Log::Error("QV_MainMenuManager: a vehicle catalogue entry has no car template with a VehicleController");
            // The empty slot keeps later cars at their catalogue index; without it, Show would
            // bring up the wrong car after a bad entry.
            cars_.emplace_back(nullptr);
            continue;
        }
        VehicleController* car = SpawnVehicle(*templ, position, rotation, true, false, false);
        if (!car) {
            cars_.emplace_back(nullptr);
            continue;
        }
        car->gameObject().SetActive(false);
        car->lowBeamHeadLightsOn = true;
        cars_.emplace_back(&car->gameObject());
    }
}

QV_PlayerManager* QV_Showroom::Show(Engine& engine, int index) {
    HideAll();
    // No range check here: index must be below the catalogue size. An empty slot leaves every car
    // hidden and makes the result null.
    SceneObject* shown = cars_[index].get();
    if (shown) shown->SetActive(true);
    SetActivePlayerVehicle(engine, shown ? shown->GetComponent<VehicleController>() : nullptr);
    return shown ? shown->GetComponent<QV_PlayerManager>() : nullptr;
}

void QV_Showroom::HideAll() {
    for (auto& car : cars_)
        if (car) car->SetActive(false);
}

void QV_Showroom::MarkOwnedIfFree(PrefStore& prefs, const Entry& entry) {
    if (entry.vehicle && (entry.price <= 0 || entry.unlocked)) prefs.SetInt(OwnershipKey(entry), 1);
}

bool QV_Showroom::IsOwned(const PrefStore& prefs, const Entry& entry) {
    return entry.vehicle && prefs.GetInt(OwnershipKey(entry), 0) == 1;
}

QV_Showroom::Purchase QV_Showroom::BuyCar(PrefStore& prefs, const Entry& entry) {
    // Ownership is tested before the balance, so an owned car reports AlreadyOwned even to a
    // player with no coins. A balance equal to the price is enough.
    if (IsOwned(prefs, entry)) return Purchase::AlreadyOwned;
    if (QV_API::GetCurrency() < entry.price) return Purchase::TooFewCoins;
    prefs.Batch([&] {  // the coins and the car are saved together or not at all
        QV_API::ConsumeCurrency(entry.price);
        if (entry.vehicle) prefs.SetInt(OwnershipKey(entry), 1);
    });
    return Purchase::Bought;
}

}  // namespace cw
