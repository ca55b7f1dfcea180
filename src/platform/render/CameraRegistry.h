// The main camera found this frame (Camera::MainOf), found again after a camera is enabled or
// disabled.
#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"

namespace cw {

class CameraRegistry : public EngineSystem {
public:
    static CameraRegistry& Of(Engine& engine) { return engine.Require<CameraRegistry>(); }

    Ref<Camera> camera;
    long frame = -1;
    void OnSceneUnloaded() override { frame = -1; }
};

}  // namespace cw
