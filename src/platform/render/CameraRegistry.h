// The enabled cameras of the engine and the main camera found this frame (Camera::main()).
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace cw {

class CameraRegistry : public EngineSystem {
public:
    static CameraRegistry& Of(Engine& engine) { return engine.Require<CameraRegistry>(); }

    Ref<Camera> camera;
    long frame = -1;
    std::vector<Ref<Camera>> enabled;  // cameras between OnEnable and OnDisable
    void OnSceneUnloaded() override { frame = -1; }
};

}  // namespace cw
