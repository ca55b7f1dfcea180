/*
 * Keeps a number within a range and moves the fill and handle anchors to match it. Pointer and
 * navigation input is turned into a value for Set, which clamps, stores, moves the anchors and
 * only then notifies, so listeners find the slider up to date. Reading clamps again, because
 * loading writes the fields without going through Set.
 */
#include "platform/ui/Slider.h"

#include <cmath>

namespace cw {

float Slider::Clamped(float v) const {
    // A maximum below the minimum pins the value to the minimum.
    v = std::max(minValue_, std::min(v, maxValue_));
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    const float span = maxValue_ - minValue_;
    // An empty or inverted range gives 0 instead of dividing by zero; 4 in 2..10 gives 0.25.
    return span > 0 ? math::Clamp01((value() - minValue_) / span) : 0.0f;
}

void Slider::Set(float v, bool notify) { Set(v, notify, value()); }

void Slider::Set(float v, bool notify, float before) {
    // Positive infinity also becomes the minimum, not the maximum that clamping alone would give.
    if (!std::isfinite(v)) v = minValue_;
    value_ = Clamped(v);
    UpdateVisuals();
    if (notify && value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
    // Read before the limit moves, since value() clamps to the current limits and would hide the
    // change. With 2 in 0..10 and a new minimum of 5, before is 2, the stored value becomes 5 and
    // listeners run.
    const float before = value();
    minValue_ = v;
    Set(value_, true, before);
}

void Slider::SetMaxValue(float v) {
    const float before = value();
    maxValue_ = v;
    Set(value_, true, before);
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(t)); }

void Slider::UpdateVisuals() {
    const float t = normalizedValue();
    const bool horizontal = direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    const bool reversed = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    const int axis = horizontal ? 0 : 1;
    if (UIRect* fill = fillRect.get()) {
        // Only the anchors along the slider's axis are written. Reversed at t = 0.25, the fill
        // spans 0.75 to 1.
        fill->anchorMin[axis] = reversed ? 1 - t : 0;
        fill->anchorMax[axis] = reversed ? 1 : t;
    }
    if (UIRect* handle = handleRect.get()) {
        handle->anchorMin[axis] = reversed ? 1 - t : t;
        handle->anchorMax[axis] = reversed ? 1 - t : t;
    }
}

void Slider::Awake() {
    value_ = Clamped(value_);  // as loaded
    UpdateVisuals();
}

void Slider::OnPointerDown(Vec2 position) { DragTo(position); }
void Slider::OnDrag(Vec2 position) { DragTo(position); }

bool Slider::OnNavigate(Vec2 dir) {
    float along = 0;
    switch (direction) {
        case SliderDirection::LeftToRight: along = dir.x; break;
        case SliderDirection::RightToLeft: along = -dir.x; break;
        case SliderDirection::BottomToTop: along = dir.y; break;
        case SliderDirection::TopToBottom: along = -dir.y; break;
    }
    // A press across the axis is left unused, so it can move the selection. One along it counts as
    // used even at the end of the range.
    if (along == 0 || !IsInteractable()) return false;
    const float step = wholeNumbers ? 1.0f : (maxValue_ - minValue_) / 10;
    SetValue(value() + (along > 0 ? step : -step));
    return true;
}

void Slider::DragTo(Vec2 position) {
    if (!IsInteractable()) return;
    // The area the fill or handle moves in: its parent's rect, else the slider's own.
    const UIRect* area = nullptr;
    for (const UIRect* part : {handleRect.get(), fillRect.get()}) {
        // The handle is tried first; the fill's parent serves only if the handle gave no area.
        if (area || !part) continue;
        if (const Transform* p = part->transform().parent()) area = p->gameObject().GetComponent<UIRect>();
    }
    if (!area) area = GetComponent<UIRect>();
    if (!area) return;
    const DrawRect r = area->screenRect();
    float t = 0;
    switch (direction) {
        case SliderDirection::LeftToRight:
            t = r.width > 0 ? (position.x - r.x) / r.width : 0;
            break;
        case SliderDirection::RightToLeft:
            t = r.width > 0 ? 1 - (position.x - r.x) / r.width : 0;
            break;
        case SliderDirection::BottomToTop:
            // Screen y grows downwards, hence the flip: y = 180 in a rect from 100 with height 100
            // gives 1 - 0.8 = 0.2.
            t = r.height > 0 ? 1 - (position.y - r.y) / r.height : 0;
            break;
        case SliderDirection::TopToBottom:
            t = r.height > 0 ? (position.y - r.y) / r.height : 0;
            break;
    }
    SetNormalizedValue(t);
}

}  // namespace cw
