// A label that shows the value of the slider it belongs to, rounded up to a whole number.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Slider;
class Text;

class QV_SliderTextReader : public Component {
public:
    void Start() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_SliderTextReader>&) {}

private:
    Ref<Slider> slider;
    Ref<Text> text;
};

}  // namespace cw
