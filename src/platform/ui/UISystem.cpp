/*
 * Keeps the list of live canvases, draws them, and turns pointer input into presses, drags, clicks
 * and hover states on controls. PollInput drives a frame: queued clicks first, then navigation,
 * then the device pointer, and last the hover state. Each hit test goes through Layout, which
 * rebuilds the shared layout_, so it sees changes made by handlers just before. Draws use a layout
 * of their own. ClickPath checks that a button can be reached and queues a click for a later
 * PollInput.
 */
#include "platform/ui/UISystem.h"

#include <algorithm>
#include <functional>

#include "platform/content/Instantiate.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/UIDraw.h"
#include "platform/ui/UIRect.h"

namespace cw {

void UISystem::AddCanvas(Canvas& c) {
    for (auto& r : canvases_)
        if (r.get() == &c) return;
    canvases_.emplace_back(&c);
}

void UISystem::RemoveCanvas(Canvas& c) {
    // Entries whose canvas is gone are swept out on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& r) { return !r || r.get() == &c; });
}

std::vector<Canvas*> UISystem::CanvasesOf(const Scene& scene) const {
    std::vector<Canvas*> out;
    for (auto& r : canvases_)
        if (Canvas* c = r.get(); c && &c->gameObject().scene() == &scene) out.push_back(c);
    return out;
}

void UISystem::AppendDraws(Scene& scene, int width, int height, UIDrawList& screen, std::vector<WorldUIDraw>& world) {
    // A local layout, so drawing at some other size leaves layout_ and the node pointers into it
    // alone.
    UILayout layout;
    layout.Build(CanvasesOf(scene), width, height);
    AppendLayoutDraws(layout, screen, world);
    navigation_.AppendRing(scene, layout, screen);
}

const UILayout& UISystem::Layout() {
    // Rebuilds on every call, so nodes from an earlier call must not be used after it.
    layout_.Build(CanvasesOf(engine_.scene()), engine_.screenWidth(), engine_.screenHeight());
    return layout_;
}

UISystem::Hit UISystem::HitTest(Vec2 p) {
    const UILayout::Node* n = Layout().HitTest(p);
    if (!n) return {};
    return {n->object, UILayout::ReceiverOf(*n->object)};
}

void UISystem::Press(Vec2 p) {
    const Hit hit = HitTest(p);
    // A press on nothing, or on a control that is not interactable, also clears whatever was
    // pressed before.
    pressed_ = hit.receiver && hit.receiver->IsInteractable() ? Ref<Selectable>(hit.receiver) : Ref<Selectable>();
    if (Selectable* s = pressed_.get()) s->OnPointerDown(p);
}

void UISystem::Release(Vec2 p) {
    const Ref<Selectable> was = pressed_;
    // Cleared before the click handler runs, so the control no longer counts as pressed while it
    // does.
    pressed_ = nullptr;
    if (!was) return;
    was->SetPointerState(false, false);
    // A click needs the release to land on the control that took the press; dragging off it before
    // letting go cancels the click.
    if (HitTest(p).receiver == was.get()) was->OnPointerClick();
}

void UISystem::PollInput() {
    if (canvases_.empty() && queuedClicks_.empty()) return;
    // Script and test clicks first, each a whole press and release.
    const std::vector<Vec2> queued = std::move(queuedClicks_);
    // The loop below runs over the local list, so a handler that changes queuedClicks_ cannot
    // disturb it.
    queuedClicks_.clear();
    for (Vec2 p : queued) {
        // Press and Release overwrite pressed_. Putting it back keeps a drag by the device pointer
        // going across a queued click.
        const Ref<Selectable> held = pressed_;
        Press(p);
        Release(p);
        pressed_ = held;
    }

    const PointerState& ptr = Input::Of(engine_).pointer();
    // Stays set once true. Until then a pointer resting at (0, 0) counts as unused, so it does not
    // hover over whatever is in the top-left corner.
    if (!pointerSeen_ && (ptr.pressed || ptr.down || ptr.released || ptr.position != Vec2(0))) pointerSeen_ = true;
    navigation_.Update(pointerSeen_);
    if (!pointerSeen_) return;

    if (ptr.pressed)
        Press(ptr.position);
    else if (ptr.down && pressed_)
        pressed_->OnDrag(ptr.position);
    // Not an else: a press and release within one frame both run and make a click.
    if (ptr.released) Release(ptr.position);

    // Hover and press tints.
    const Hit hit = HitTest(ptr.position);
    Selectable* over = hit.receiver && hit.receiver->IsInteractable() ? hit.receiver : nullptr;
    // The order matters when the pressed control was also hovered and the pointer has left it:
    // this line clears both states, then the next one sets pressed again.
    if (Selectable* h = hovered_.get(); h && h != over) h->SetPointerState(false, false);
    if (Selectable* s = pressed_.get(); s && s != over) s->SetPointerState(false, true);
    if (over) over->SetPointerState(true, ptr.down && pressed_.get() == over);
    hovered_ = Ref<Selectable>(over);
}

void UISystem::OnSceneUnloaded() {
    pressed_ = nullptr;
    hovered_ = nullptr;
    navigation_.OnSceneUnloaded();
    // Queued clicks are bare screen positions and would otherwise land on the next scene.
    queuedClicks_.clear();
    std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
}

// Returns true once the click is queued, not once it has happened: PollInput hit-tests the point
// again on a new layout. `why` is written only on failure.
bool ClickPath(Engine& engine, const std::string& path, std::string& why) {
    const std::string q = "click \"" + path + "\": ";
    auto fail = [&](const std::string& what) {
        why = q + what;
        return false;
    };
    SceneObject* obj = FindObjectByPath(engine.scene(), path);
    if (!obj) return fail(path.starts_with("@") ? "no active object carries " + path.substr(1) : "no such object");
    if (!obj->activeInHierarchy()) return fail("the object is hidden");
    Button* button = obj->GetComponent<Button>();
    if (!button) return fail("the object has no Button");
    if (!button->enabled()) return fail("the Button is disabled");
    Canvas* canvas = RootCanvasOf(*obj);
    if (!canvas) return fail("the button is not on a canvas");
    if (!canvas->isActiveAndEnabled()) return fail("its canvas is disabled");
    if (canvas->worldSpace()) return fail("the button is on a world-space canvas, which the pointer does not reach");
    if (!button->interactable) return fail("the button is not interactable");
    // The button's own flag was found on just above, so what is left to blame is a group.
    if (!button->IsInteractable()) return fail("a CanvasGroup above the button is not interactable");
    UISystem& ui = UISystem::Of(engine);
    const UILayout& layout = ui.Layout();
    const UILayout::Node* node = layout.Find(*obj);
    if (!node) return fail("the button is not laid out on its canvas");
    Vec2 centre;
    const UILayout::Node* top = nullptr;
    switch (layout.PointerReach(*node, engine.screenWidth(), engine.screenHeight(), centre, top)) {
        case UILayout::Reach::Reached:
            break;
        case UILayout::Reach::LetThrough:
            return fail("a CanvasGroup above the button lets the pointer through (blocksRaycasts off)");
        case UILayout::Reach::OffScreen:
            return fail("the centre of the button is off screen");
        case UILayout::Reach::HeldOff:
            // HeldOff is returned only when there is a top scope, so topScope() is not null here.
            return fail("the panel \"" + layout.topScope()->gameObject().Path() + "\" on top keeps the pointer from it");
        case UILayout::Reach::NoTarget:
            return fail("nothing at the centre of the button takes the pointer (no raycast target)");
        case UILayout::Reach::Covered:
            // `top` is set in this case, since a null target returns NoTarget first.
            return fail("the centre of the button is covered by \"" + top->object->Path() + "\"");
    }
    ui.QueueClick(centre);
    return true;
}

}  // namespace cw
