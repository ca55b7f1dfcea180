/*
 * Presses the pause button when focus or the controller is lost, provided the button is usable and
 * the pause panel is not already showing.
 */
#include "game/hud/QV_AutoPause.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"

namespace cw {

void QV_AutoPause::Update() {
    const Input& in = Input::Of(engine());
    if (!in.focusLost() && !in.controllerLost()) return;
    Button* b = pauseButton.get();
    if (!b || !b->isActiveAndEnabled() || !b->IsInteractable()) return;
    // Otherwise a loss lasting several frames could press the button again each frame.
    if (SceneObject* panel = pausePanel.get(); panel && panel->activeInHierarchy()) return;
    b->onClick.Invoke();
}

}  // namespace cw
