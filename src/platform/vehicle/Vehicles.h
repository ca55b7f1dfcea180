// The vehicle package's functions for the game: spawning cars, the player-vehicle registry of
// the loaded scene, and saved customization.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cw {

class Engine;
class VehicleController;

// Clones the car of `templ` at a world pose. Returns the clone's VehicleController.
VehicleController* SpawnVehicle(const VehicleController& templ, const Vec3& position, const Quat& rotation,
                                bool registerAsPlayer, bool controllable, bool engineRunning);
// Makes `vc` the driven player vehicle (also the active one), with the given flags.
void RegisterPlayerVehicle(VehicleController& vc, bool controllable, bool engineRunning);
// The registered car of `engine`'s scene stops taking input and the registry forgets it.
void DeRegisterPlayerVehicle(Engine& engine);
void SetActivePlayerVehicle(Engine& engine, VehicleController* vc);
VehicleController* ActivePlayerVehicle(Engine& engine);
VehicleController* RegisteredPlayerVehicle(Engine& engine);
// Restores what the package saved for this car (its paint colour) under the package's own keys.
void ApplySavedCustomization(VehicleController& vc);
void SaveCustomization(const VehicleController& vc);

}  // namespace cw
