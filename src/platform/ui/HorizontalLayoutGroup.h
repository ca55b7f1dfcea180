// HorizontalLayoutGroup: lines up the active children of its object left to right, one per equal
// cell of the object's rectangle, each child centred in its cell at its own size. Children added
// at run time (copies of a template, for example) find their place before the frame is drawn.
#pragma once

#include "platform/content/Reflect.h"
#include "platform/core/Component.h"

namespace cw {

class HorizontalLayoutGroup : public Component {
public:
    int cellCount = 0;  // cells across the rectangle; 0: one per active child

    // Moves the anchors of the active children's UIRects to their cell centres.
    void Arrange();

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace cw
