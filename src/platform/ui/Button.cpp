#include "platform/ui/Button.h"

#include "platform/content/Reflect.h"
#include "platform/ui/UISystem.h"

namespace cw {

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UISystem::Of(engine()).buttonClicked.Raise(*this);
    onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
}
}  // namespace cw
