// UISystem: the canvases of the live scene and the pointer, built by the host. At step 1 of the
// frame, right after input is polled, it hit-tests the pointer against the screen-space canvases
// (topmost raycast target; later canvases and later siblings on top) and sends press, drag and
// click to the button or slider that the hit reaches, so click listeners run at step 1, before
// Start and Update of that frame. Hidden, disabled or
// non-interactable controls and subtrees of a CanvasGroup that does not block get nothing; a
// non-interactable control still takes the hit, so nothing below it is clicked.
// World-space canvases are drawn but not hit-tested.
//
// Navigation, for a controller or the arrow keys, once the project names its inputs: a push of
// the horizontal or vertical axis selects a control and moves the selection to the nearest one
// that way; held, it repeats. Only controls the pointer could click at their centre take part
// (so a panel on top keeps the selection within it), and not those marked not navigable. With
// nothing selected, a push selects the first visible control marked as a navigation start, else
// the first control from the screen's edge that way. A selection that goes passes to the control
// that takes its place, or, when a panel opens or closes, to the panel's start or back to the
// control that opened it. A slider takes the pushes along its direction for its value. The submit button clicks the selected button and is taken from the
// frame's input, so nothing else reads that press; the cancel button clicks the cancel button
// of the panel on top, and is taken in the same way. The pointer moving or pressing ends the
// selection; a ring marks it while it lasts.
#pragma once

#include <string>
#include <vector>

#include "platform/content/ProjectSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/draw2d/Draw2D.h"
#include "platform/ui/UILayout.h"

namespace cw {

class Button;
class Canvas;
class NavigationScope;
class Scene;
class Selectable;

class UISystem : public EngineSystem, public Draw2DSource {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    static UISystem& Of(Engine& engine) { return engine.Require<UISystem>(); }

    // Raised for every click a button takes, before its own listeners run (a click sound, say).
    Event<void(Button&)> buttonClicked;
    // Raised for every navigation push that moves the selection or steps a slider.
    Event<void(Selectable&)> navigated;

    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    // The enabled canvases of `scene`.
    std::vector<Canvas*> CanvasesOf(const Scene& scene) const;

    struct Hit {
        SceneObject* object = nullptr;   // the topmost raycast target's object
        Selectable* receiver = nullptr;  // the control it reaches, if any
    };
    // What the pointer would reach at p (pixels) on the current screen.
    Hit HitTest(Vec2 p);
    // The live scene's layout on the current screen, as of now.
    const UILayout& Layout();

    // A press and release at p, delivered at step 1 of the next frame before the device pointer.
    void QueueClick(Vec2 p) { queuedClicks_.push_back(p); }

    void ConfigureNavigation(const UINavigationBindings& bindings) { navigation_ = bindings; }
    Selectable* selected() const;
    void Select(Selectable* s);  // nullptr: nothing
    Color focusColor{1.0f, 0.78f, 0.22f, 1};
    float focusWidth = 4;  // canvas units

    void PollInput() override;
    // The frame's canvases, laid out for the viewport (AppendCanvasDraws).
    void AppendDraws(Scene& scene, int width, int height, UIDrawList& screen, std::vector<WorldUIDraw>& world) override;
    void OnSceneUnloaded() override;

private:
    void Press(Vec2 p);
    void Release(Vec2 p);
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
    static NavigationScope* TopScope(const UILayout& layout);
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
    void Navigate();
    void Submit();  // the submit button, for the selected button
    void Move(const Candidates& now, Vec2 dir);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    std::vector<Vec2> queuedClicks_;
    bool pointerSeen_ = false;  // until the device pointer moves or presses, no hover work
    UILayout layout_;
    UINavigationBindings navigation_;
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

// The script verb "click": finds the object at `path` (from the scene root, or "@TYPE" for the
// first active object carrying TYPE), checks that it is a visible, interactable button that the
// pointer reaches at the centre of its rectangle, and queues a pointer press and release there,
// so the click fires at step 1 of the next frame. Otherwise false, with the reason in `why`.
bool ClickPath(Engine& engine, const std::string& path, std::string& why);

}  // namespace cw
