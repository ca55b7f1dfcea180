#include "platform/ui/SliderValueText.h"

#include <cmath>

#include "platform/content/Reflect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

void SliderValueText::Reflect(TypeBuilder<SliderValueText>& t) {
    t.Field("slider", &SliderValueText::slider)
        .Field("scale", &SliderValueText::scale)
        .Field("suffix", &SliderValueText::suffix);
}
void SliderValueText::LateUpdate() {
    Text* text = GetComponent<Text>();
    Slider* source = slider ? slider.get() : GetComponentInParent<Slider>();
    if (!text || !source) return;
    text->text = std::to_string(static_cast<long>(std::lround(source->value() * scale))) + suffix;
}

}  // namespace cw
