// The car's speed on the HUD: whole km/h in a label and, optionally, a bar filling up to
// `maxSpeed`.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Slider;
class Text;

class QV_Speedometer : public Component {
public:
    Ref<Text> label;
    Ref<Slider> bar;
    float maxSpeed = 160;  // km/h at a full bar

    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_Speedometer>& t);
};

}  // namespace cw
