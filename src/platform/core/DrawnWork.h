// Work that changes only what is drawn (an animator's drawn-only channels, a billboard turning to
// the camera), left until a frame is drawn: a component queues itself once and its OnBeforeDraw
// runs just before the next frame is drawn. A run that never draws (headless) never does the work.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace cw {

class Component;

class DrawnWork : public EngineSystem {
public:
    static DrawnWork& Of(Engine& engine) { return engine.Require<DrawnWork>(); }

    void Add(Component& c);
    void BeforeDraw() override;

private:
    // Destroyed ones are dropped as the list grows (a run that never draws never empties it).
    std::vector<Ref<Component>> pending_;
    std::size_t pruneAt_ = 64;
};

}  // namespace cw
