// Work that changes only what is drawn (a billboard turning to the camera), done just before each
// frame is drawn rather than every frame: an enabled component that joins has its OnBeforeDraw run
// then. A run that never draws (headless) never does the work.
#pragma once

#include <vector>

#include "platform/core/Engine.h"

namespace cw {

class DrawnWork : public EngineSystem {
public:
    static DrawnWork& Of(Engine& engine) { return engine.Require<DrawnWork>(); }

    // From OnEnable and OnDisable.
    void Join(Component& c);
    void Leave(Component& c);
    void BeforeDraw(const std::vector<Frustum>& views) override;

private:
    std::vector<Component*> members_;
};

}  // namespace cw
