#include "platform/ui/UINavigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UISystem.h"

namespace cw {

namespace {
constexpr float kPush = 0.5f;           // of an axis, to count as a push
constexpr float kRepeatDelay = 0.4f;    // s, held before the selection repeats
constexpr float kRepeatPeriod = 0.12f;  // s, between repeats
}  // namespace

Selectable* UINavigation::selected() const { return selected_.get(); }

void UINavigation::Select(Selectable* s) {
    if (Selectable* was = selected_.get(); was && was != s) was->SetSelected(false);
    selected_ = Ref<Selectable>(s);
    if (s) s->SetSelected(true);
}

bool UINavigation::Navigable(const UILayout& layout, const UILayout::Node& n, const NavigationScope* scope,
                             Vec2& centre) const {
    Selectable* s = n.selectable;
    if (!s || !s->navigable || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    if (scope && !n.object->transform().IsChildOf(scope->transform())) return false;
    const UILayout::Node* top = nullptr;
    return layout.PointerReach(n, engine_.screenWidth(), engine_.screenHeight(), centre, top) ==
           UILayout::Reach::Reached;
}

UINavigation::Candidates UINavigation::NavigableNow(const UILayout& layout, NavigationScope* scope) const {
    Candidates out;
    out.scope = scope;
    for (const UILayout::Pass& pass : layout.passes()) {
        if (pass.canvas->worldSpace()) continue;
        for (const UILayout::Node& n : pass.nodes)
            if (Vec2 c; Navigable(layout, n, scope, c)) out.list.push_back({n.selectable, c, n.rect});
    }
    return out;
}

Selectable* UINavigation::Best(const std::vector<Candidate>& list, Vec2 origin, Vec2 dir, const Selectable* skip) {
    const Vec2 screenDir{dir.x, -dir.y};  // the screen is y-down
    Selectable* best = nullptr;
    float bestCost = std::numeric_limits<float>::infinity();
    for (const Candidate& c : list) {
        if (c.control == skip) continue;
        const Vec2 v = c.centre - origin;
        const float along = v.x * screenDir.x + v.y * screenDir.y;
        if (along <= 0) continue;
        // Off to the side costs twice as much as straight ahead, so a row or column is kept to.
        const float cost = along + 2 * std::abs(v.x * screenDir.y - v.y * screenDir.x);
        if (cost < bestCost) best = c.control, bestCost = cost;
    }
    return best;
}

Selectable* UINavigation::Start(const std::vector<Candidate>& list) {
    for (const Candidate& c : list)
        if (c.control->navigationStart) return c.control;
    return nullptr;
}

void UINavigation::Select(const Candidates& now, Selectable* s) {
    Select(s);
    scope_ = Ref<NavigationScope>(now.scope);
    gap_ = false;
    if (const Candidate* c = Find(now, s)) selectedCentre_ = c->centre;
}

const UINavigation::Candidate* UINavigation::Find(const Candidates& now, const Selectable* s) {
    if (!s) return nullptr;
    auto it = std::find_if(now.list.begin(), now.list.end(), [&](const Candidate& c) { return c.control == s; });
    return it != now.list.end() ? &*it : nullptr;
}

// The selection went (hidden, covered, or its panel closed). While navigating on the same panel,
// the control that takes its place takes the selection, once there is one (a refresh may show it
// a moment later), and meanwhile a push goes on from that place. On another panel, or after a
// time with nothing to select, the control that opened the panel takes it, or else the panel's
// start.
void UINavigation::Reselect(const Candidates& now) {
    const Ref<Selectable> lost = selected_;
    Select(nullptr);
    if (!navigating_) return;
    if (now.list.empty()) {
        gap_ = true;
        return;
    }
    if (Holding(now)) {
        for (const Candidate& c : now.list)
            if (selectedCentre_.x >= c.rect.x && selectedCentre_.x < c.rect.x + c.rect.width &&
                selectedCentre_.y >= c.rect.y && selectedCentre_.y < c.rect.y + c.rect.height)
                return Select(now, c.control);
        return;
    }
    Selectable* next = Find(now, returnTo_.get()) ? returnTo_.get() : Start(now.list);
    if (!next) next = now.list.front().control;
    if (lost) returnTo_ = lost;
    Select(now, next);
}

bool UINavigation::Holding(const Candidates& now) const { return navigating_ && !gap_ && now.scope == scope_.get(); }

void UINavigation::Move(const Candidates& now, Vec2 dir) {
    Selectable* to = nullptr;
    if (Selectable* from = selected_.get()) {
        if (from->OnNavigate(dir)) return navigated.Raise(*from);
        to = Best(now.list, selectedCentre_, dir, from);
    } else if (Holding(now)) {
        to = Best(now.list, selectedCentre_, dir, nullptr);  // from where the selection was
    } else if (!(to = Start(now.list))) {
        // As if coming in from the middle of the screen's edge behind the push.
        const Vec2 half{engine_.screenWidth() / 2.0f, engine_.screenHeight() / 2.0f};
        to = Best(now.list, half - Vec2(dir.x * (half.x + 1), -dir.y * (half.y + 1)), dir, nullptr);
    }
    if (!to) return;
    Select(now, to);
    navigated.Raise(*to);
}

void UINavigation::Update(bool pointerSeen) {
    if (bindings_.horizontal.empty() && bindings_.vertical.empty()) return;
    Input& in = Input::Of(engine_);
    const PointerState& ptr = in.pointer();
    if (pointerSeen && (ptr.pressed || ptr.position != lastPointer_)) {
        // The pointer takes the UI back.
        Select(nullptr);
        navigating_ = false;
    }
    lastPointer_ = ptr.position;

    const float x = bindings_.horizontal.empty() ? 0 : in.GetAxis(bindings_.horizontal);
    const float y = bindings_.vertical.empty() ? 0 : in.GetAxis(bindings_.vertical);
    Vec2 dir{0};
    if (std::max(std::abs(x), std::abs(y)) >= kPush)
        dir = std::abs(x) >= std::abs(y) ? Vec2(x > 0 ? 1.0f : -1.0f, 0) : Vec2(0, y > 0 ? 1.0f : -1.0f);
    const bool fresh = dir != Vec2(0) && dir != heldDirection_;
    heldDirection_ = dir;
    const bool cancel = !bindings_.cancel.empty() && in.GetButtonDown(bindings_.cancel);
    const bool submit = !bindings_.submit.empty() && in.GetButtonDown(bindings_.submit);
    if (!navigating_ && !fresh && !cancel && !submit) return;  // the common case: nothing to look at

    const UILayout& layout = ui_.Layout();
    NavigationScope* scope = layout.topScope();
    if (cancel && scope) {
        Button* close = scope->cancelButton.get();
        if (close && close->isActiveAndEnabled() && close->IsInteractable()) {
            in.TakeButtonDown(bindings_.cancel);
            close->OnPointerClick();
            return;  // the panel changes: the next frame finds what is left to select
        }
    }
    const float t = engine_.timeState().unscaledTime;
    const bool moveDue = fresh || (dir != Vec2(0) && t >= repeatAt_);
    // Most frames the selection holds and no push is due: only it needs looking at.
    if (Selectable* s = selected_.get(); s && !moveDue) {
        const UILayout::Node* n = layout.Find(s->gameObject());
        if (Vec2 c; n && Navigable(layout, *n, scope, c)) {
            selectedCentre_ = c;  // the layout may have moved it
            return Submit();
        }
    }

    const Candidates now = NavigableNow(layout, scope);
    if (const Candidate* still = Find(now, selected_.get()))
        selectedCentre_ = still->centre;  // the layout may have moved it
    else
        Reselect(now);

    if (fresh) {
        // A push that finds nothing to select does not repeat into a panel that opens later.
        repeatAt_ = now.list.empty() ? std::numeric_limits<float>::infinity() : t + kRepeatDelay;
        Move(now, dir);
        navigating_ = navigating_ || selected_;
    } else if (moveDue) {
        repeatAt_ = t + kRepeatPeriod;
        Move(now, dir);
    } else if (submit && !selected_ && !now.list.empty()) {
        // With nothing selected the press shows where the selection starts and clicks nothing
        // (the game still sees it: a key shortcut on that button acts as ever).
        Selectable* to = Start(now.list);
        Select(now, to ? to : now.list.front().control);
        navigating_ = true;
        navigated.Raise(*selected_.get());
        return;
    }
    Submit();
}

void UINavigation::Submit() {
    Input& in = Input::Of(engine_);
    if (bindings_.submit.empty() || !in.GetButtonDown(bindings_.submit)) return;
    if (auto* button = dynamic_cast<Button*>(selected_.get())) {
        in.TakeButtonDown(bindings_.submit);
        button->OnPointerClick();
    }
}

void UINavigation::AppendRing(const Scene& scene, const UILayout& layout, UIDrawList& screen) const {
    Selectable* s = selected_.get();
    if (!s || &s->gameObject().scene() != &scene) return;
    const UILayout::Node* n = layout.Find(s->gameObject());
    if (!n) return;
    DrawRect box = n->rect;
    // A slider's handle may stand out of its track: the ring goes round both.
    if (auto* slider = dynamic_cast<Slider*>(s); slider && slider->handleRect)
        if (const UILayout::Node* h = layout.Find(slider->handleRect->gameObject())) {
            const float x0 = std::min(box.x, h->rect.x), y0 = std::min(box.y, h->rect.y);
            const float x1 = std::max(box.x + box.width, h->rect.x + h->rect.width);
            const float y1 = std::max(box.y + box.height, h->rect.y + h->rect.height);
            box = {x0, y0, x1 - x0, y1 - y0};
        }
    // A ring just outside the control, over everything else.
    const float t = std::max(2.0f, focusWidth * n->unit.x);
    const DrawRect r{box.x - t, box.y - t, box.width + 2 * t, box.height + 2 * t};
    Color c = focusColor;
    c.a *= n->alpha;
    screen.AddRect({r.x, r.y, r.width, t}, c);
    screen.AddRect({r.x, r.y + r.height - t, r.width, t}, c);
    screen.AddRect({r.x, r.y + t, t, r.height - 2 * t}, c);
    screen.AddRect({r.x + r.width - t, r.y + t, t, r.height - 2 * t}, c);
}

void UINavigation::OnSceneUnloaded() {
    selected_ = nullptr;
    returnTo_ = nullptr;
    scope_ = nullptr;
    gap_ = true;  // a navigating player finds the new scene's start selected
    heldDirection_ = Vec2(0);
}

}  // namespace cw
