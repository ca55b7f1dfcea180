// SliderValueText: the Text on its object shows a slider's value, scaled and rounded to a whole
// number, with a suffix ("64%" for a 0..1 slider at 0.64 with scale 100 and suffix "%").
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Slider;

class SliderValueText : public Component {
public:
    Ref<Slider> slider;  // empty: the slider on this object or its nearest ancestor
    float scale = 1;
    std::string suffix;

    void LateUpdate() override;

    static void Reflect(TypeBuilder<SliderValueText>& t);
};

}  // namespace cw
