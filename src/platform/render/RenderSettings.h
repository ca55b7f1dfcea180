// RenderSettings: a scene's environment (sky gradient, fog, ambient light). One per scene; the
// first active one counts; a scene without one gets the default sky and no fog.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"

namespace cw {

class RenderSettings : public Component {
public:
    bool sky = true;  // off: the camera's clear colour fills the background
    Color skyZenith{0.30f, 0.55f, 0.90f, 1};
    Color skyHorizon{0.80f, 0.88f, 0.96f, 1};
    Color skyBelow{0.62f, 0.66f, 0.62f, 1};
    float sunGlow = 0.6f;
    bool fog = true;
    Color fogColor{0.80f, 0.88f, 0.96f, 1};
    float fogStart = 40;
    float fogEnd = 160;
    Color ambientColor{0.42f, 0.46f, 0.54f, 1};

    static void Reflect(TypeBuilder<RenderSettings>& t);
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cw
