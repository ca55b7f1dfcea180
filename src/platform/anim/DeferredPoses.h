// The animators whose drawn-only channels wait for a drawn frame that may see them (see Animator).
// A run that never draws (headless) never writes them; a renderer has the ones its views may see
// written through Engine::BeforeDraw, and the others wait on.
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
    void BeforeDraw(const std::vector<Frustum>& views) override;

private:
    // Each waiting animator once; destroyed ones are dropped as the list grows (a run that never
    // draws never empties it).
    std::vector<Ref<Animator>> pending_;
    std::size_t pruneAt_ = 64;
};

}  // namespace cw
