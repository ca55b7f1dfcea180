/*
 * Spawns cars and keeps track of the player's car, and stores each car's paint in the preferences.
 * Spawning for the player goes through registration, which takes input away from the previously
 * registered car before the new one gets its flags. The registered and active cars live in the
 * engine's VehicleRegistry and can differ, because the active one can be set alone.
 */
#include "platform/vehicle/Vehicles.h"

#include "platform/content/Instantiate.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleRegistry.h"

namespace cw {
namespace {
// A car object named "Coupe" with channel "r" gives "Vehicle.Coupe.Paint.r". Cars whose objects
// share a name therefore share one saved paint, and renaming an object loses it.
std::string PaintKey(const VehicleController& vc, const char* channel) {
    return "Vehicle." + vc.gameObject().name + ".Paint." + channel;
}
}  // namespace

VehicleController* SpawnVehicle(const VehicleController& templ, const Vec3& position, const Quat& rotation,
                                bool registerAsPlayer, bool controllable, bool engineRunning) {
    VehicleController* vc = Instantiate(templ, position, rotation);
    // A failed clone returns null before registration, so the current player car keeps its
    // control.
    if (!vc) return nullptr;
    if (registerAsPlayer) {
        RegisterPlayerVehicle(*vc, controllable, engineRunning);
    } else {
        vc->canControl = controllable;
        vc->engineRunning = engineRunning;
    }
    return vc;
}

void RegisterPlayerVehicle(VehicleController& vc, bool controllable, bool engineRunning) {
    auto& r = VehicleRegistry::Of(vc.engine());
    // Only input is taken from the old car; its engineRunning flag stays as it was. Registering
    // the same car again skips this.
    if (r.registered && r.registered.get() != &vc) r.registered->canControl = false;
    r.registered = Ref<VehicleController>(vc);
    r.active = Ref<VehicleController>(vc);
    vc.canControl = controllable;
    vc.engineRunning = engineRunning;
}

void DeRegisterPlayerVehicle(Engine& engine) {
    auto& r = VehicleRegistry::Of(engine);
    if (r.registered) r.registered->canControl = false;
    // This comparison must come before registered is cleared. An active car other than the
    // registered one stays active.
    if (r.active == r.registered) r.active = nullptr;
    r.registered = nullptr;
}

void SetActivePlayerVehicle(Engine& engine, VehicleController* vc) {
    VehicleRegistry::Of(engine).active = Ref<VehicleController>(vc);
}
VehicleController* ActivePlayerVehicle(Engine& engine) { return VehicleRegistry::Of(engine).active.get(); }
VehicleController* RegisteredPlayerVehicle(Engine& engine) { return VehicleRegistry::Of(engine).registered.get(); }

void ApplySavedCustomization(VehicleController& vc) {
    const PrefStore& prefs = PrefStore::Of(vc.engine());
    // The red channel stands for the whole colour: without it paintColor is left untouched.
    if (!prefs.HasKey(PaintKey(vc, "r"))) return;
    vc.paintColor = {prefs.GetFloat(PaintKey(vc, "r")), prefs.GetFloat(PaintKey(vc, "g")),
                     prefs.GetFloat(PaintKey(vc, "b")), 1.0f};
}

void SaveCustomization(const VehicleController& vc) {
    // Alpha 0 means no paint was applied, so nothing is written and an earlier save survives.
    if (vc.paintColor.a <= 0) return;
    PrefStore& prefs = PrefStore::Of(vc.engine());
    prefs.SetFloat(PaintKey(vc, "r"), vc.paintColor.r);
    prefs.SetFloat(PaintKey(vc, "g"), vc.paintColor.g);
    prefs.SetFloat(PaintKey(vc, "b"), vc.paintColor.b);
}

}  // namespace cw
