// Small UI trees built in code, and a pointer that presses and releases like a player's.
#pragma once

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "support/EngineFixture.h"

namespace cw::test {

class UITest : public EngineTest {
public:
    // A 1280x720 screen-space canvas at scale 1.
    Canvas* MakeCanvas(const std::string& name = "HUD", int sortingOrder = 0) {
        SceneObject* o = Create(name);
        auto* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    UIRect* MakeRect(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size) {
        // Placed by its centre in pixels from the parent's bottom-left corner.
        SceneObject* o = Create(name, parent);
        auto* r = o->AddComponent<UIRect>();
        r->Set({0, 0}, {0, 0}, centre, size);
        return r;
    }
    Button* MakeButton(const std::string& name, SceneObject* parent, Vec2 centre, Vec2 size = {200, 80}) {
        UIRect* r = MakeRect(name, parent, centre, size);
        r->gameObject().AddComponent<UIImage>();
        return r->gameObject().AddComponent<Button>();
    }
    // Screen points are y-down: a centre (x, y) from the bottom-left is (x, 720 - y) on screen.
    static Vec2 Screen(Vec2 fromBottomLeft) { return {fromBottomLeft.x, 720 - fromBottomLeft.y}; }

    void PointerDown(Vec2 screen) {
        Input::Of(*engine).SetPointer(screen, true);
        Frame();
    }
    void PointerUp(Vec2 screen) {
        Input::Of(*engine).SetPointer(screen, false);
        Frame();
    }
    void Tap(Vec2 screen) {
        PointerDown(screen);
        PointerUp(screen);
    }
};

}  // namespace cw::test
