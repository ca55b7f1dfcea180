// The options' fullscreen switch: its button's "Toggle" switches the window (or the browser's
// page) between fullscreen and windowed, and `label` says which it is. Where it cannot switch (a
// run without a window, a browser without fullscreen) the switch hides itself.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_FullscreenToggle : public Component {
public:
    Ref<Text> label;
    std::string fullscreenText = "FULLSCREEN: ON";
    std::string windowedText = "FULLSCREEN: OFF";

    void Start() override;
    void Update() override;
    void Toggle();

    static void Reflect(TypeBuilder<QV_FullscreenToggle>& t);
};

}  // namespace cw
