// Pauses the run when the player switches away from the game's window (or its browser tab), or
// the controller they play with goes (unplugged, or its battery flat): it clicks `pauseButton`'s
// listeners, as the pause key does, while that button shows and `pausePanel` does not, so a run
// in its countdown, its play or its pause is left as the player would want it, and nothing
// happens on the result panels.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Button;

class QV_AutoPause : public Component {
public:
    Ref<Button> pauseButton;
    Ref<SceneObject> pausePanel;

    void Update() override;

    static void Reflect(TypeBuilder<QV_AutoPause>& t);
};

}  // namespace cw
