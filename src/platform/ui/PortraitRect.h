// PortraitRect: a second placement for the UIRect on its object, used while the screen is taller
// than wide, so one menu holds at 16:9 and on a phone held upright. The UIRect's own values are
// the landscape placement; they are restored when the screen turns wide again.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class UIRect;

class PortraitRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Places the UIRect for a screen of width x height pixels.
    void Apply(int width, int height);

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    static void Reflect(TypeBuilder<PortraitRect>& t);

private:
    struct Placement {
        Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    Placement landscape_{};
    bool captured_ = false;
    bool portrait_ = false;
};

}  // namespace cw
