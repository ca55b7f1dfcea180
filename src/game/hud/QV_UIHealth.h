// Billboard for world-space health bars: keeps its object facing the main camera in every drawn
// frame (turning it changes only what is drawn, so a run that draws nothing leaves it).
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_UIHealth : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    void OnBeforeDraw() override;

    static void Reflect(TypeBuilder<QV_UIHealth>&) {}
};

}  // namespace cw
