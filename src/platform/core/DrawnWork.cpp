/*
 * Runs OnBeforeDraw on the joined components in join order, whatever the views.
 */
#include "platform/core/DrawnWork.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace cw {

void DrawnWork::Join(Component& c) { members_.push_back(&c); }

void DrawnWork::Leave(Component& c) { std::erase(members_, &c); }

void DrawnWork::BeforeDraw(const std::vector<Frustum>&) {
    const std::vector<Component*> now = members_;  // the work may make members leave
    // A member that left during this pass is skipped; one that joined waits for the next.
    for (Component* c : now)
        if (std::find(members_.begin(), members_.end(), c) != members_.end()) c->OnBeforeDraw();
}

}  // namespace cw
