// UISystem: the canvases of the live scene and the pointer, built by the host. At step 1 of the
// frame, right after input is polled, it hit-tests the pointer against the screen-space canvases
// (topmost raycast target; later canvases and later siblings on top) and sends press, drag and
// click to the button or slider that the hit reaches, so click listeners run at step 1, before
// Start and Update of that frame. Hidden, disabled or
// non-interactable controls and subtrees of a CanvasGroup that does not block get nothing; a
// non-interactable control still takes the hit, so nothing below it is clicked.
// World-space canvases are drawn but not hit-tested.
// Navigation by a controller or the arrow keys is its own part (UINavigation), run at the same
// step.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/draw2d/Draw2D.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UINavigation.h"

namespace cw {

class Button;
class Canvas;
class Scene;
class Selectable;

class UISystem : public EngineSystem, public Draw2DSource {
public:
    explicit UISystem(Engine& engine) : engine_(engine) {}
    static UISystem& Of(Engine& engine) { return engine.Require<UISystem>(); }

    // Raised for every click a button takes, before its own listeners run (a click sound, say).
    Event<void(Button&)> buttonClicked;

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

    UINavigation& navigation() { return navigation_; }

    void PollInput() override;
    // The frame's canvases, laid out once for the viewport, and the navigation's ring over them.
    void AppendDraws(Scene& scene, int width, int height, UIDrawList& screen, std::vector<WorldUIDraw>& world) override;
    void OnSceneUnloaded() override;

private:
    void Press(Vec2 p);
    void Release(Vec2 p);

    Engine& engine_;
    std::vector<Ref<Canvas>> canvases_;
    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    std::vector<Vec2> queuedClicks_;
    bool pointerSeen_ = false;  // until the device pointer moves or presses, no hover work
    UILayout layout_;
    UINavigation navigation_{engine_, *this};
};

// The script verb "click": finds the object at `path` (from the scene root, or "@TYPE" for the
// first active object carrying TYPE), checks that it is a visible, interactable button that the
// pointer reaches at the centre of its rectangle, and queues a pointer press and release there,
// so the click fires at step 1 of the next frame. Otherwise false, with the reason in `why`.
bool ClickPath(Engine& engine, const std::string& path, std::string& why);

}  // namespace cw
