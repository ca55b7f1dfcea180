// The controls of a screen for the device the player last used ("A  select  •  B  back" to a
// controller player), written into `label`; a device with no line gets none, so a mouse or
// touch player never sees a pad's buttons. A key written as {w} reads as the player's keyboard
// layout prints it, and a button written as {pad:a} as the player's pad does.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_DevicePrompts : public Component {
public:
    Ref<Text> label;
    std::string keyboard, controller, touch;

    void Update() override;

    static void Reflect(TypeBuilder<QV_DevicePrompts>& t);
};

}  // namespace cw
