/*
 * Rewrites the label from the slider's value on every late update, so text set elsewhere is
 * replaced while a slider is found.
 */
#include "platform/ui/SliderValueText.h"

#include <cmath>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

void SliderValueText::LateUpdate() {
    Text* text = GetComponent<Text>();
    Slider* source = slider ? slider.get() : GetComponentInParent<Slider>();
    if (!text || !source) return;
    // lround takes halves away from zero: 2.5 shows as 3.
    text->text = std::to_string(static_cast<long>(std::lround(source->value() * scale))) + suffix;
}

}  // namespace cw
