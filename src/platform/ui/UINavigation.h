// UINavigation: the UI worked by a controller or the arrow keys, once the project names its
// inputs, run by the UI system at step 1 after the pointer's clicks.
//
// A push of the horizontal or vertical axis selects a control and moves the selection to the
// nearest one that way; held, it repeats. Only controls the pointer could click at their centre
// take part (so a panel on top keeps the selection within it), and not those marked not
// navigable. With nothing selected, a push selects the first visible control marked as a
// navigation start, else the first control from the screen's edge that way. A selection that
// goes passes to the control that takes its place, or, when a panel opens or closes, to the
// panel's start or back to the control that opened it. A slider takes the pushes along its
// direction for its value. The submit button clicks the selected button and is taken from the
// frame's input, so nothing else reads that press; with nothing selected it selects the start
// as a push would and clicks nothing, and the press stays the game's. The cancel button clicks
// the cancel button of the panel on top, and is taken in the same way. The pointer moving or
// pressing ends the selection; a ring marks it while it lasts.
#pragma once

#include <vector>

#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/draw2d/Draw2D.h"
#include "platform/ui/UILayout.h"

namespace cw {

class NavigationScope;
class Scene;
class Selectable;
class UISystem;

class UINavigation {
public:
    UINavigation(Engine& engine, UISystem& ui) : engine_(engine), ui_(ui) {}

    // Raised for every push that moves the selection or steps a slider.
    Event<void(Selectable&)> navigated;
    Color focusColor{1.0f, 0.78f, 0.22f, 1};
    float focusWidth = 4;  // canvas units

    void Configure(const UINavigationBindings& bindings) { bindings_ = bindings; }
    Selectable* selected() const;
    void Select(Selectable* s);  // nullptr: nothing

    // The frame's pushes and presses; `pointerSeen` once the device pointer has been used.
    void Update(bool pointerSeen);
    // The ring round the selection, over the scene's canvases as laid out for the frame.
    void AppendRing(const Scene& scene, const UILayout& layout, UIDrawList& screen) const;
    void OnSceneUnloaded();

private:
    // The controls navigation may select now, with their centres in pixels, in drawing order.
    struct Candidate {
        Selectable* control;
        Vec2 centre;
        DrawRect rect;
    };
    struct Candidates {
        std::vector<Candidate> list;
        NavigationScope* scope = nullptr;  // the panel they are kept to
    };
    // Whether navigation may select the node's control now, and where its centre is.
    bool Navigable(const UILayout& layout, const UILayout::Node& n, const NavigationScope* scope, Vec2& centre) const;
    Candidates NavigableNow(const UILayout& layout, NavigationScope* scope) const;
    static Selectable* Best(const std::vector<Candidate>& list, Vec2 origin, Vec2 dir, const Selectable* skip);
    static Selectable* Start(const std::vector<Candidate>& list);
    static const Candidate* Find(const Candidates& now, const Selectable* s);
    void Select(const Candidates& now, Selectable* s);
    void Reselect(const Candidates& now);
    // Navigating with the selection's place kept: on its panel, with no time between.
    bool Holding(const Candidates& now) const;
    void Submit();  // the submit button, for the selected button
    void Move(const Candidates& now, Vec2 dir);

    Engine& engine_;
    UISystem& ui_;
    UINavigationBindings bindings_;
    Ref<Selectable> selected_;
    Ref<NavigationScope> scope_;  // the selection's panel
    Ref<Selectable> returnTo_;    // the selection before the last change of panel
    Vec2 selectedCentre_{0};
    bool navigating_ = false;  // the selection is navigation's, until the pointer is used
    bool gap_ = false;         // while navigating, a time came with nothing to select
    Vec2 heldDirection_{0};
    float repeatAt_ = 0;
    Vec2 lastPointer_{0};
};

}  // namespace cw
