// Billboard for world-space health bars: keeps its object facing the main camera.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_UIHealth : public Component {
public:
    void Update() override;

    static void Reflect(TypeBuilder<QV_UIHealth>&) {}
};

}  // namespace cw
