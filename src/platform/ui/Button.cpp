/*
 * Passes a click on a usable button to the system-wide event first, then to onClick.
 */
#include "platform/ui/Button.h"

#include "platform/ui/UISystem.h"

namespace cw {

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UISystem::Of(engine()).buttonClicked.Raise(*this);
    onClick.Invoke();
}

}  // namespace cw
