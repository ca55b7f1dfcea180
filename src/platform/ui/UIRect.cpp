/*
 * Computes UI rectangles from anchors, pivot, size and scale, one parent-to-child step at a time.
 * Resolve does a single step and hands back the unit for the next one. RectFor finds the root
 * canvas, starts from CanvasRootRect and applies Resolve down the chain of ancestors, so one
 * object can be measured without laying out its whole canvas.
 */
#include "platform/ui/UIRect.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"

namespace cw {

// In an 800x600 parent with unit 1, a 100x100 rect with anchors and pivot at 0.5 has its pivot at
// (400, -300) in y-up terms. Its top is then -250, and the result is {350, 250, 100, 100}.
DrawRect UIRect::Resolve(const DrawRect& parent, Vec2 unit, Vec2& childUnit) const {
    // Work y-up: the parent's bottom edge is at -(y + height).
    const float px0 = parent.x, px1 = parent.x + parent.width;
    const float py0 = -(parent.y + parent.height), py1 = -parent.y;
    const float ax0 = px0 + (px1 - px0) * anchorMin.x, ax1 = px0 + (px1 - px0) * anchorMax.x;
    const float ay0 = py0 + (py1 - py0) * anchorMin.y, ay1 = py0 + (py1 - py0) * anchorMax.y;
    const Vec3 s = transform().localScale();
    // The scale applies to the anchored region plus sizeDelta, while the pivot point below is left
    // unscaled, which keeps the pivot fixed.
    const float w = (ax1 - ax0 + sizeDelta.x * unit.x) * s.x;
    const float h = (ay1 - ay0 + sizeDelta.y * unit.y) * s.y;
    const float pivotX = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x * unit.x;
    const float pivotY = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y * unit.y;
    childUnit = {unit.x * s.x, unit.y * s.y};
    const float x0 = pivotX - w * pivot.x;
    const float y1 = pivotY + h * (1 - pivot.y);
    return {x0, -y1, w, h};
}

DrawRect UIRect::screenRect() const {
    const Engine& e = engine();
    return RectFor(e.screenWidth(), e.screenHeight());
}

// Active and enabled flags are not looked at, so a hidden object gets a rectangle too.
DrawRect UIRect::RectFor(int screenWidth, int screenHeight) const {
    Canvas* canvas = RootCanvasOf(gameObject());
    if (!canvas) return {};
    std::vector<const SceneObject*> chain;  // this object up to (not including) the canvas object
    for (const Transform* t = &transform(); t && &t->gameObject() != &canvas->gameObject(); t = t->parent())
        chain.push_back(&t->gameObject());
    DrawRect r = CanvasRootRect(*canvas, screenWidth, screenHeight);
    const float s = canvas->ScaleFactorFor(screenWidth, screenHeight);
    Vec2 unit{s, s};
    // The chain was gathered from the object upwards, so it is read in reverse. Passing unit as
    // both input and output works because Resolve takes the input by value.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (const UIRect* ui = (*it)->GetComponent<UIRect>()) r = ui->Resolve(r, unit, unit);
    return r;
}

void UIRect::Set(Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 size, Vec2 piv) {
    anchorMin = aMin;
    anchorMax = aMax;
    anchoredPosition = pos;
    sizeDelta = size;
    pivot = piv;
}

// The climb goes on after a match and overwrites it, which leaves the outermost canvas.
Canvas* RootCanvasOf(const SceneObject& obj) {
    Canvas* found = nullptr;
    for (const Transform* t = &obj.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>()) found = c;
    return found;
}

// A world canvas of 200x100 with a centred pivot gives {-100, -50, 200, 100}, which puts the pivot
// at the origin of the canvas plane.
DrawRect CanvasRootRect(const Canvas& canvas, int screenWidth, int screenHeight) {
    if (!canvas.worldSpace()) return {0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    const UIRect* r = canvas.GetComponent<UIRect>();
    if (!r) return {-50, -50, 100, 100};
    const Vec2 size = r->sizeDelta;
    return {-r->pivot.x * size.x, -(1 - r->pivot.y) * size.y, size.x, size.y};
}

}  // namespace cw
