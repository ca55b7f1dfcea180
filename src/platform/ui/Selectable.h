// Selectable: what buttons and sliders share: the interactable flag, the target graphic and the
// colour tint it shows per state. The tint multiplies the graphic's own colour, which code may
// read and set freely.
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

protected:
    template <class T>
    static void ReflectSelectable(TypeBuilder<T>& t) {
        t.Field("interactable", &Selectable::interactable)
            .Field("targetGraphic", &Selectable::targetGraphic)
            .Field("normalColor", &Selectable::normalColor)
            .Field("highlightedColor", &Selectable::highlightedColor)
            .Field("pressedColor", &Selectable::pressedColor)
            .Field("disabledColor", &Selectable::disabledColor);
    }

private:
    bool pointerInside_ = false;
    bool pointerDown_ = false;
};

}  // namespace cw
