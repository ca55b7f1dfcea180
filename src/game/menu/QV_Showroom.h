// The garage stand: every catalogue car spawned once at one point and hidden, one shown at a
// time; which cars are owned, and the car purchase.
#pragma once

#include <vector>

#include "game/data/QV_PlayerVehicles.h"
#include "platform/core/Ref.h"

namespace cw {

class Engine;
class PrefStore;
class QV_PlayerManager;
class SceneObject;
class Transform;

class QV_Showroom {
public:
    using Entry = QV_PlayerVehicles::SelectablePlayerVehicles;
    enum class Purchase { Bought, AlreadyOwned, TooFewCoins };

    // `cars` is the garage's list of spawned cars, one per catalogue entry, in catalogue order.
    explicit QV_Showroom(std::vector<Ref<SceneObject>>& cars) : cars_(cars) {}

    // Spawns every catalogue car at `at` (the origin without one), hidden, headlights on.
    void CreateVehicles(const Transform* at);
    // Hides every car, then shows car `index` and makes it `engine`'s active player vehicle.
    QV_PlayerManager* Show(Engine& engine, int index);
    void HideAll();

    // A free or unlocked entry is owned from the moment it is shown.
    static void MarkOwnedIfFree(PrefStore& prefs, const Entry& entry);
    static bool IsOwned(const PrefStore& prefs, const Entry& entry);
    // Pays the price and stores the ownership; an owned car is never paid for again.
    static Purchase BuyCar(PrefStore& prefs, const Entry& entry);

private:
    std::vector<Ref<SceneObject>>& cars_;
};

}  // namespace cw
