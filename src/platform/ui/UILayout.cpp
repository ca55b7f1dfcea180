/*
 * Flattens the canvases of a scene into one list of nodes per canvas and answers pointer questions
 * from those lists. Build sorts the root canvases and Walk fills each pass depth-first, handing
 * rectangle, unit, alpha and blocking down to the children and noting where the last navigation
 * scope is drawn. HitTest reads the lists backwards, and PointerReach combines it with
 * UnderTopScope and ReceiverOf to say why a control can or cannot be pressed. Node pointers given
 * out point into the passes, so they hold only until the next Build.
 */
#include "platform/ui/UILayout.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UIRect.h"

namespace cw {

namespace {

// Sibling indexes from the scene root down: lexicographic order is depth-first tree order.
std::vector<size_t> TreeKey(const SceneObject& obj) {
    // The second child of the third root gets {2, 1}. Its parent's key {2} is a prefix of that, so
    // a parent sorts before its descendants.
    std::vector<size_t> key;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (const Transform* p = t->parent()) {
            const auto& siblings = p->children();
            key.push_back(static_cast<size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
        } else {
            const auto& roots = obj.scene().roots();
            key.push_back(static_cast<size_t>(std::find(roots.begin(), roots.end(), &t->gameObject()) - roots.begin()));
        }
    }
    std::reverse(key.begin(), key.end());
    return key;
}

// Left and top edges are inside, right and bottom ones outside, so two rectangles that touch never
// both claim a point on the shared edge, and an empty one contains nothing.
bool Contains(const DrawRect& r, Vec2 p) {
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void UILayout::Build(const std::vector<Canvas*>& canvases, int screenWidth, int screenHeight) {
    passes_.clear();
    topScope_ = {};
    std::vector<std::pair<std::vector<size_t>, Canvas*>> order;
    // A nested canvas gets no pass of its own: Walk reaches it as a plain object of the outer one.
    for (Canvas* c : canvases)
        if (c && c->isActiveAndEnabled() && RootCanvasOf(c->gameObject()) == c)
            order.emplace_back(TreeKey(c->gameObject()), c);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
        return a.first < b.first;
    });
    for (auto& [key, canvas] : order) {
        // The pass has to be in passes_ before Walk runs, which records a scope's pass as
        // passes_.size() - 1. Nothing is added to passes_ during Walk, so the reference stays
        // valid.
        Pass& pass = passes_.emplace_back();
        pass.canvas = canvas;
        const float s = canvas->ScaleFactorFor(screenWidth, screenHeight);
        Walk(canvas->gameObject(), *canvas, CanvasRootRect(*canvas, screenWidth, screenHeight), {s, s}, 1, true, pass);
    }
}

void UILayout::Walk(SceneObject& obj, const Canvas& canvas, const DrawRect& parent, Vec2 unit, float alpha, bool blocks,
                    Pass& pass) {
    // Starts with the parent's rectangle and unit, which an object without a UIRect keeps.
    Node node{&obj, parent, unit, alpha, blocks};
    const UIRect* ui = nullptr;
    for (auto& c : obj.components()) {
        Component* comp = c.get();
        if (!ui && (ui = dynamic_cast<const UIRect*>(comp))) continue;
        if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
            if (!g->enabled()) continue;
            // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25. A disabled group changes
            // neither alpha nor blocking.
            node.alpha *= math::Clamp01(g->alpha);
            node.blocks = node.blocks && g->blocksRaycasts;
        } else if (auto* gr = dynamic_cast<Graphic*>(comp)) {
            if (!node.graphic) node.graphic = gr;
        } else if (auto* sel = dynamic_cast<Selectable*>(comp)) {
            if (!node.selectable) node.selectable = sel;
            // Done before the children are walked, so a fill or handle below this object is
            // resolved at its new place.
            if (auto* slider = dynamic_cast<Slider*>(sel)) slider->UpdateVisuals();
        } else if (auto* scope = dynamic_cast<NavigationScope*>(comp);
                   scope && scope->enabled() && !canvas.worldSpace()) {
            // The node is pushed after this loop, so the current size is the index it will get. A
            // later scope overwrites an earlier one, which leaves the last in drawing order.
            topScope_ = {scope, passes_.size() - 1, pass.nodes.size()};
        }
    }
    // The canvas's own object keeps the root rectangle it was given, even if it has a UIRect.
    if (ui && &obj != &canvas.gameObject()) node.rect = ui->Resolve(parent, unit, node.unit);
    pass.nodes.push_back(node);
    const DrawRect rect = node.rect;
    unit = node.unit;
    alpha = node.alpha;
    blocks = node.blocks;
    for (Transform* ch : obj.transform().children()) {
        SceneObject& child = ch->gameObject();
        // An inactive child is left out with its whole subtree, so Find returns null for anything
        // in it.
        if (child.activeSelf()) Walk(child, canvas, rect, unit, alpha, blocks, pass);
    }
}

const UILayout::Node* UILayout::Find(const SceneObject& obj) const {
    for (const Pass& p : passes_)
        for (const Node& n : p.nodes)
            if (n.object == &obj) return &n;
    return nullptr;
}

const UILayout::Node* UILayout::HitTest(Vec2 p) const {
    // The panel on top is drawn as the first node of its subtree, so its nodes and the ones drawn
    // above them are those from its place on.
    const size_t lastPass = topScope_.scope ? topScope_.pass : 0;
    // The test comes before the decrement, so the unsigned index stops at lastPass inclusive: with
    // 3 passes and lastPass 1 it visits 2, then 1.
    for (size_t i = passes_.size(); i-- > lastPass;) {
        const Pass& pass = passes_[i];
        if (pass.canvas->worldSpace()) continue;
        const size_t first = topScope_.scope && i == topScope_.pass ? topScope_.node : 0;
        for (size_t k = pass.nodes.size(); k-- > first;) {
            const Node& n = pass.nodes[k];
            // A node that fails here does not end the search; the point falls through to what is
            // drawn beneath.
            if (!n.blocks || !n.graphic || !Contains(n.rect, p)) continue;
            if (n.graphic->raycastTarget && n.graphic->isActiveAndEnabled()) return &n;
        }
    }
    return nullptr;
}

// The node is located by its address, so it must be an element of this layout's passes; a copy
// gives false. With the scope at pass 1, node 5, all of pass 0 and nodes 0 to 4 of pass 1 are
// under it.
bool UILayout::UnderTopScope(const Node& n) const {
    if (!topScope_.scope) return false;
    for (size_t i = 0; i < passes_.size(); ++i) {
        const std::vector<Node>& nodes = passes_[i].nodes;
        if (&n < nodes.data() || &n >= nodes.data() + nodes.size()) continue;
        return i < topScope_.pass || (i == topScope_.pass && static_cast<size_t>(&n - nodes.data()) < topScope_.node);
    }
    return false;
}

UILayout::Reach UILayout::PointerReach(const Node& n, int width, int height, Vec2& centre, const Node*& top) const {
    centre = {n.rect.x + n.rect.width / 2, n.rect.y + n.rect.height / 2};
    top = nullptr;
    if (!n.blocks) return Reach::LetThrough;
    if (centre.x < 0 || centre.y < 0 || centre.x >= static_cast<float>(width) || centre.y >= static_cast<float>(height))
        return Reach::OffScreen;
    // Asked before the hit test, which stops at the panel and would report such a node as NoTarget
    // or Covered.
    if (UnderTopScope(n)) return Reach::HeldOff;
    top = HitTest(centre);
    if (!top) return Reach::NoTarget;
    // The target may be a child graphic of the control, so receivers are compared, not nodes. A
    // node without a control ends as Covered.
    return n.selectable && ReceiverOf(*top->object) == n.selectable ? Reach::Reached : Reach::Covered;
}

Selectable* UILayout::ReceiverOf(const SceneObject& hit) {
    Canvas* canvas = RootCanvasOf(hit);
    for (const Transform* t = &hit.transform(); t; t = t->parent()) {
        // Disabled controls are passed over and the climb goes on. Interactability is not looked
        // at here; callers check it themselves.
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
        if (canvas && &t->gameObject() == &canvas->gameObject()) break;
    }
    return nullptr;
}

}  // namespace cw
