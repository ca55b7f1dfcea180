// The fields and operations the UI components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "platform/content/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/NavigationScope.h"
#include "platform/ui/PortraitRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SliderValueText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIEvent.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace cw {

// The shared fields are bound through Selectable's member pointers, so a field added in
// ReflectSelectable reaches buttons and sliders alike. Loading onClick fills only its designer
// calls; run-time listeners have to be added by code.
void Button::Reflect(TypeBuilder<Button>& t) {
    ReflectSelectable(t);
    t.Field("onClick", &Button::onClick);
}

// The quoted names are what data files use: a member can be renamed freely, but changing its
// string breaks the data that names it.
void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Field("renderMode", &Canvas::renderMode)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("scaleMode", &Canvas::scaleMode)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("faceCamera", &Canvas::faceCamera)
        .Field("depthTest", &Canvas::depthTest);
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// As an operation, Arrange can be run by a designer call at once, without waiting for the next
// LateUpdate.
void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& t) {
    t.Field("cellCount", &HorizontalLayoutGroup::cellCount).Op("Arrange", &HorizontalLayoutGroup::Arrange);
}

void NavigationScope::Reflect(TypeBuilder<NavigationScope>& t) {
    t.Field("cancelButton", &NavigationScope::cancelButton).Field("backdrop", &NavigationScope::backdrop);
}

// The saved landscape placement and its two flags are left out, being run-time state and not
// settings.
void PortraitRect::Reflect(TypeBuilder<PortraitRect>& t) {
    t.Field("anchorMin", &PortraitRect::anchorMin)
        .Field("anchorMax", &PortraitRect::anchorMax)
        .Field("pivot", &PortraitRect::pivot)
        .Field("anchoredPosition", &PortraitRect::anchoredPosition)
        .Field("sizeDelta", &PortraitRect::sizeDelta);
}

// The limits and the value are bound to the private members, so loading them passes by the
// setters: no clamping and no event until Awake clamps the value silently. SetValue does notify,
// but only on a change, so two sliders of equal range that set each other come to rest: one moves
// to 0.3, the other follows, and the call back finds 0.3 already stored.
void Slider::Reflect(TypeBuilder<Slider>& t) {
    ReflectSelectable(t);
    t.Field("direction", &Slider::direction)
        .Field("minValue", &Slider::minValue_)
        .Field("maxValue", &Slider::maxValue_)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value_)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Op("SetValue", &Slider::SetValue);
}

void SliderValueText::Reflect(TypeBuilder<SliderValueText>& t) {
    t.Field("slider", &SliderValueText::slider)
        .Field("scale", &SliderValueText::scale)
        .Field("suffix", &SliderValueText::suffix);
}

// ReflectGraphic also offers raycastTarget, so data can turn on what the constructor turns off.
void Text::Reflect(TypeBuilder<Text>& t) {
    ReflectGraphic(t);
    t.Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("bold", &Text::bold)
        .Field("wrap", &Text::wrap)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Op("SetText", &Text::SetText);
}

// The component and operation are plain strings, so renaming an operation in one of the Reflect
// methods breaks calls that name it without a compile error.
void PersistentCall::Reflect(TypeBuilder<PersistentCall>& t) {
    t.Field("target", &PersistentCall::target)
        .Field("component", &PersistentCall::component)
        .Field("operation", &PersistentCall::operation)
        .Field("arg", &PersistentCall::arg);
}

// The second colour matters only while gradient is not None.
void UIImage::Reflect(TypeBuilder<UIImage>& t) {
    ReflectGraphic(t);
    t.Field("cornerRadius", &UIImage::cornerRadius)
        .Field("gradient", &UIImage::gradient)
        .Field("gradientColor", &UIImage::gradientColor);
}

// On a slider's fill or handle, the anchors loaded along the slider's axis are overwritten when
// its visuals update.
void UIRect::Reflect(TypeBuilder<UIRect>& t) {
    t.Field("anchorMin", &UIRect::anchorMin)
        .Field("anchorMax", &UIRect::anchorMax)
        .Field("pivot", &UIRect::pivot)
        .Field("anchoredPosition", &UIRect::anchoredPosition)
        .Field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace cw
