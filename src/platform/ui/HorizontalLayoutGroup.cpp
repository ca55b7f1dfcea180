/*
 * Gives each active child that has a UIRect a full-height slice of the parent's width, overwriting
 * its anchors and position on every call.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include <vector>

#include "platform/ui/UIRect.h"

namespace cw {

void HorizontalLayoutGroup::Arrange() {
    std::vector<UIRect*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* r = child->gameObject().GetComponent<UIRect>()) cells.push_back(r);
    // n is 0 only when there are no cells, and then the loop divides nothing.
    const int n = cellCount > 0 ? cellCount : static_cast<int>(cells.size());
    for (size_t i = 0; i < cells.size(); ++i) {
        // Beyond the last cell the row simply continues at the same pitch.
        const float x0 = static_cast<float>(i) / static_cast<float>(n);
        // With cellCount 4, child 1 spans 0.25 to 0.5 and child 5 spans 1.25 to 1.5.
        cells[i]->anchorMin = {x0, 0};
        cells[i]->anchorMax = {x0 + 1.0f / static_cast<float>(n), 1};
        cells[i]->anchoredPosition = {0, 0};
    }
}

}  // namespace cw
