// The controller's buttons for a screen ("A  select  •  B  back"), written into `label` while the
// device the player last used is a controller and cleared otherwise, so a mouse or touch player
// never sees them.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_PadPrompts : public Component {
public:
    Ref<Text> label;
    std::string text;

    void Update() override;

    static void Reflect(TypeBuilder<QV_PadPrompts>& t);
};

}  // namespace cw
