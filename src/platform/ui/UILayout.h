// UILayout: the canvases of a scene resolved to rectangles for one screen size, in drawing order.
// Built when the pointer needs a hit test and when a frame is drawn; nothing is cached between.
// The last NavigationScope of the screen-space canvases is the panel on top: the pointer reaches
// it and what is drawn above it, never what it covers or what shows beside it.
#pragma once

#include <vector>

#include "platform/draw2d/Draw2D.h"

namespace cw {

class Canvas;
class Graphic;
class NavigationScope;
class SceneObject;
class Selectable;

class UILayout {
public:
    struct Node {
        SceneObject* object = nullptr;
        DrawRect rect;       // pixels (screen canvases) or canvas units (world canvases)
        Vec2 unit{1, 1};     // rect units per layout unit at this node
        float alpha = 1;     // product of the enclosing CanvasGroups
        bool blocks = true;  // no enclosing CanvasGroup lets the pointer through
        // The object's graphic and control (the first of each; an object has one of each at most).
        Graphic* graphic = nullptr;
        Selectable* selectable = nullptr;
    };
    struct Pass {
        Canvas* canvas = nullptr;
        std::vector<Node> nodes;  // the canvas's active objects, depth-first: back to front
    };

    // Lays out the given root canvases that are active and enabled, in sortingOrder and then
    // scene-tree order. Sliders move their fill and handle to their value on the way.
    void Build(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight);

    const std::vector<Pass>& passes() const { return passes_; }
    const Node* Find(const SceneObject& obj) const;
    // The shown panel on top, if any: the last enabled NavigationScope in drawing order.
    NavigationScope* topScope() const { return topScope_.scope; }

    // The topmost raycast target of the screen-space canvases under point p (pixels), down to the
    // panel on top.
    const Node* HitTest(Vec2 p) const;
    // The nearest enabled button or slider on the hit object or its ancestors, up to its canvas.
    static Selectable* ReceiverOf(const SceneObject& hit);

    // Whether a press at the centre of the node's rectangle (on a screen of width x height
    // pixels) reaches its control, as a player's pointer would; else why not (HeldOff: it is
    // drawn under the panel on top, or beside it). `centre` is set first, `top` (the raycast
    // target there) once it is looked for.
    enum class Reach { Reached, LetThrough, OffScreen, HeldOff, NoTarget, Covered };
    Reach PointerReach(const Node& n, int width, int height, Vec2& centre, const Node*& top) const;

private:
    void Walk(SceneObject& obj, const Canvas& canvas, const DrawRect& parent, Vec2 unit, float alpha, bool blocks,
              Pass& pass);
    bool UnderTopScope(const Node& n) const;
    std::vector<Pass> passes_;
    struct {
        NavigationScope* scope = nullptr;
        size_t pass = 0, node = 0;  // where it is drawn
    } topScope_;
};

}  // namespace cw
