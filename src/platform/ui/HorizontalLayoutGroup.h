// HorizontalLayoutGroup: lines up the active children of its object left to right, one per equal
// cell of the object's rectangle. A child's UIRect is anchored to its cell, so its sizeDelta is its
// size relative to the cell (-8 leaves a 4-unit margin on each side). Children added at run time
// (copies of a template, for example) find their place before the frame is drawn.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class HorizontalLayoutGroup : public Component {
public:
    int cellCount = 0;  // cells across the rectangle; 0: one per active child

    // Anchors the active children's UIRects to their cells.
    void Arrange();

    void OnEnable() override { Arrange(); }
    void LateUpdate() override { Arrange(); }

    static void Reflect(TypeBuilder<HorizontalLayoutGroup>& t);
};

}  // namespace cw
