// The animators whose drawn-only channels wait for the next drawn frame (see Animator). A run that
// never draws (headless) never writes them; a renderer has them written through Engine::BeforeDraw.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"

namespace cw {

class Animator;

class DeferredPoses : public EngineSystem {
public:
    static DeferredPoses& Of(Engine& engine) { return engine.Require<DeferredPoses>(); }

    void Add(Animator& animator);
    void BeforeDraw() override;

private:
    // Each waiting animator once; destroyed ones are dropped as the list grows (a run that never
    // draws never empties it).
    std::vector<Ref<Animator>> pending_;
    std::size_t pruneAt_ = 64;
};

}  // namespace cw
