#include "platform/anim/DeferredPoses.h"

#include "platform/anim/Animator.h"

namespace cw {

DeferredPoses& DeferredPoses::Of(Engine& engine) {
    if (DeferredPoses* d = engine.system<DeferredPoses>()) return *d;
    auto owned = std::make_unique<DeferredPoses>();
    DeferredPoses& d = *owned;
    engine.AddSystem(std::move(owned));
    return d;
}

void DeferredPoses::BeforeDraw() {
    const std::vector<Ref<Animator>> due = std::move(pending_);
    pending_.clear();
    for (const Ref<Animator>& a : due)
        if (a) a->WriteDeferredPose();
}

}  // namespace cw
