// Slider: a value between minValue and maxValue (whole numbers when asked), shown by stretching
// its fill rect and placing its handle rect along the direction. The value stays in range
// whatever is set; changing it (also through a new minimum or maximum) invokes onValueChanged
// with the new value: run-time listeners first, then the designer calls of "onValueChanged"
// (a call that names no argument of its own and whose operation takes a number gets the value).
// Dragging the pointer over the slider sets the value from the pointer's place in the fill's
// (or handle's) parent area.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIRect.h"

namespace cw {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
template <>
struct EnumNames<SliderDirection> {
    static inline const std::pair<const char*, SliderDirection> values[] = {
        {"LeftToRight", SliderDirection::LeftToRight},
        {"RightToLeft", SliderDirection::RightToLeft},
        {"BottomToTop", SliderDirection::BottomToTop},
        {"TopToBottom", SliderDirection::TopToBottom}};
};

class Slider : public Selectable {
public:
    SliderDirection direction = SliderDirection::LeftToRight;
    bool wholeNumbers = false;
    Ref<UIRect> fillRect;
    Ref<UIRect> handleRect;
    UIEvent<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    float value() const { return Clamped(value_); }
    float normalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    void SetNormalizedValue(float t);

    // Moves the fill and handle anchors to the value (also done before every layout).
    void UpdateVisuals();

    void Awake() override;
    void OnPointerDown(Vec2 position) override;
    void OnDrag(Vec2 position) override;
    // Along its direction, a tenth of its range (one for whole numbers) a press.
    bool OnNavigate(Vec2 dir) override;

    static void Reflect(TypeBuilder<Slider>& t);

private:
    float Clamped(float v) const;
    void Set(float v, bool notify);
    void Set(float v, bool notify, float before);
    void DragTo(Vec2 position);

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
};

}  // namespace cw
