#include "platform/ui/Button.h"

#include "platform/ui/UISystem.h"

namespace cw {

void Button::OnPointerClick() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    UISystem::Of(Engine::Get()).buttonClicked.Raise(*this);
    onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
}
CW_REGISTER_COMPONENT(Button)

}  // namespace cw
