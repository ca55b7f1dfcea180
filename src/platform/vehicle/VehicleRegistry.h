// The loaded scene's player-vehicle registry; it forgets its cars when the scene is unloaded.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/vehicle/VehicleController.h"

namespace cw {

class VehicleRegistry : public EngineSystem {
public:
    static VehicleRegistry& Of(Engine& engine) { return engine.Require<VehicleRegistry>(); }
    Ref<VehicleController> registered;
    Ref<VehicleController> active;
    void OnSceneUnloaded() override {
        registered = nullptr;
        active = nullptr;
    }
};

}  // namespace cw
