#include "game/hud/QV_UIKeyInvoker.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace cw {

void QV_UIKeyInvoker::Start() { button = GetComponent<Button>(); }

void QV_UIKeyInvoker::Update() {
    // A shortcut works like the button's own listeners, whether or not the button is interactable.
    if (button && Input::Of(engine()).GetButtonDown(input)) button->onClick.Invoke();
}

}  // namespace cw
