// CanvasGroup: fades, disables or lets the pointer pass through a whole subtree of a canvas.
// Nested groups combine: alphas multiply, any group not interactable or not blocking wins.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    static void Reflect(TypeBuilder<CanvasGroup>& t);
};

}  // namespace cw
