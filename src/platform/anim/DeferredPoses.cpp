/*
 * Queues animators until a frame may show them, then has each write its pose and leave the queue.
 */
#include "platform/anim/DeferredPoses.h"

#include "platform/anim/Animator.h"

#include <algorithm>

namespace cw {

void DeferredPoses::Add(Animator& animator) {
    pending_.emplace_back(&animator);
    if (pending_.size() < pruneAt_) return;
    std::erase_if(pending_, [](const Ref<Animator>& a) { return !a; });
    // With 50 entries left the next sweep waits for 100, so sweeps stay rare as the list grows.
    pruneAt_ = std::max<std::size_t>(64, pending_.size() * 2);
}

void DeferredPoses::BeforeDraw(const std::vector<Frustum>& views) {
    // Emptied first, so entries can be added back during the walk.
    const std::vector<Ref<Animator>> due = std::move(pending_);
    pending_.clear();
    for (const Ref<Animator>& a : due) {
        if (!a) continue;
        if (a->DrawsInto(views))
            a->WriteDeferredPose();
        else
            pending_.push_back(a);  // written in the first frame that may see it
    }
}

}  // namespace cw
