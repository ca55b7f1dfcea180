// UIRect: where a UI object sits inside its parent's rectangle, with the familiar rect-transform
// meaning. Layout values are y-up: anchor (0, 0) is the parent's bottom-left corner, (1, 1) its
// top-right; a positive anchoredPosition.y moves up; pivot (0.5, 0.5) is the centre.
//   - The anchors mark a region of the parent (a point when anchorMin == anchorMax).
//   - The rect's size is the region's size plus sizeDelta.
//   - Its pivot sits at the region's point at `pivot`, moved by anchoredPosition.
// The object's local scale (x, y) scales the rect and its subtree about the pivot; its local
// position and rotation are not used (only a world-space canvas root is placed by its transform).
// Objects under a canvas without a UIRect fill their parent's rectangle.
// Resolved rectangles are in pixels of the screen, origin top-left, y down.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/draw2d/Draw2D.h"

namespace cw {

class Canvas;

class UIRect : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    // Places a rect in `parent` (y down) where one layout unit is `unit` pixels; `childUnit`
    // receives the unit of this rect's children (its local scale applied).
    DrawRect Resolve(const DrawRect& parent, Vec2 unit, Vec2& childUnit) const;

    // The rectangle on the current screen (Engine::screenWidth/Height); for a world-space canvas
    // in the canvas plane's units. Empty when the object is not under a canvas.
    DrawRect screenRect() const;
    DrawRect RectFor(int screenWidth, int screenHeight) const;

    // Anchors and size at once, as designers usually set them.
    void Set(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPosition, Vec2 sizeDelta, Vec2 pivot = {0.5f, 0.5f});

    static void Reflect(TypeBuilder<UIRect>& t);
};

// The canvas that lays out `obj`: the outermost Canvas on it or its ancestors (nested canvases
// lay out as plain UI objects of the outer one), or null.
Canvas* RootCanvasOf(const SceneObject& obj);
// The rectangle of a canvas's own object: the whole screen, or for a world-space canvas its
// UIRect's size around the pivot (list units, y down).
DrawRect CanvasRootRect(const Canvas& canvas, int screenWidth, int screenHeight);

}  // namespace cw
