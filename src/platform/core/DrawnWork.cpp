#include "platform/core/DrawnWork.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace cw {

void DrawnWork::Add(Component& c) {
    pending_.emplace_back(&c);
    if (pending_.size() < pruneAt_) return;
    std::erase_if(pending_, [](const Ref<Component>& p) { return !p; });
    pruneAt_ = std::max<std::size_t>(64, pending_.size() * 2);
}

void DrawnWork::BeforeDraw() {
    const std::vector<Ref<Component>> due = std::move(pending_);
    pending_.clear();
    for (const Ref<Component>& c : due)
        if (c) c->OnBeforeDraw();
}

}  // namespace cw
