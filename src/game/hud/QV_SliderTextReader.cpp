#include "game/hud/QV_SliderTextReader.h"

#include <cmath>
#include <string>

#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_SliderTextReader::Start() {
    slider = GetComponentInParent<Slider>();
    text = GetComponent<Text>();
}

void QV_SliderTextReader::Update() {
    if (!slider || !text) return;
    // Ceiling, so a bar with any health left never reads 0; -0 prints as 0.
    text->text = std::to_string(static_cast<int>(std::ceil(slider->value())));
}

}  // namespace cw
