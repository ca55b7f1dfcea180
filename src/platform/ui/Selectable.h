// Selectable: what buttons and sliders share: the interactable flag, the target graphic and the
// colour tint it shows per state. The tint multiplies the graphic's own colour, which code may
// read and set freely. A control selected by the UI's navigation (a controller or the arrow keys)
// shows as highlighted.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/ui/UIImage.h"

namespace cw {

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public Component {
public:
    bool interactable = true;
    Ref<UIImage> targetGraphic;  // empty: the Image on the same object, if any
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    bool navigable = true;         // false: navigation passes it by (a button for the pointer only)
    bool navigationStart = false;  // where navigation begins when nothing is selected

    // Its own flag, and no enclosing CanvasGroup that turns interaction off.
    bool IsInteractable() const;
    SelectionState state() const;
    Color currentTint() const;
    UIImage* graphic() const;

    // Pointer events, sent by the UI system.
    virtual void OnPointerDown(Vec2 /*position*/) {}
    virtual void OnDrag(Vec2 /*position*/) {}
    virtual void OnPointerClick() {}

    // Set by the UI system each frame from the pointer.
    void SetPointerState(bool inside, bool down) {
        pointerInside_ = inside;
        pointerDown_ = down;
    }
    // Set by the UI system's navigation.
    void SetSelected(bool selected) { selected_ = selected; }
    bool selected() const { return selected_; }
    // What a navigation press of `dir` (x right, y up) does to this control's own value; true
    // when it used the press, which then moves no selection.
    virtual bool OnNavigate(Vec2 /*dir*/) { return false; }

protected:
    template <class T>
    static void ReflectSelectable(TypeBuilder<T>& t) {
        t.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("highlightedColor", &Selectable::highlightedColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("disabledColor", &Selectable::disabledColor)
            .Field("navigable", &Selectable::navigable)
            .Field("navigationStart", &Selectable::navigationStart);
    }

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
    bool selected_ = false;
};

}  // namespace cw
