#include "platform/ui/Button.h"

#include "platform/content/Reflect.h"

namespace cw {

void Button::OnPointerClick() {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
}
}  // namespace cw
