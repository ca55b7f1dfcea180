/*
 * Works out a control's state from its flags afresh on each call and maps that state to a tint, so
 * nothing here is cached and a changed flag shows at the next query.
 */
#include "platform/ui/Selectable.h"

#include "platform/ui/CanvasGroup.h"

namespace cw {

bool Selectable::IsInteractable() const {
    if (!interactable) return false;
    // The walk starts at the control's own object, so a CanvasGroup there counts too.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
    return true;
}

SelectionState Selectable::state() const {
    // Tested first: a control turned off while held shows as disabled, not pressed.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (pointerInside_ || selected_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

Color Selectable::currentTint() const {
    switch (state()) {
        case SelectionState::Normal:
            return normalColor;
        case SelectionState::Highlighted:
            return highlightedColor;
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
    }
    return normalColor;
}

UIImage* Selectable::graphic() const {
    if (UIImage* g = targetGraphic.get()) return g;
    return GetComponent<UIImage>();
}

}  // namespace cw
