/*
 * Switches a UIRect between two placements as the screen's shape changes. Awake saves the rect's
 * own values; Apply, run on enable and on every late update, writes a placement only when the
 * orientation flips.
 */
#include "platform/ui/PortraitRect.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIRect.h"

namespace cw {

// Has to come before the first useful Apply, which returns early until captured_ is set.
void PortraitRect::Awake() {
    if (UIRect* r = GetComponent<UIRect>()) {
        landscape_ = {r->anchorMin, r->anchorMax, r->pivot, r->anchoredPosition, r->sizeDelta};
        captured_ = true;
    }
}

void PortraitRect::OnEnable() {
    const Engine& e = engine();
    Apply(e.screenWidth(), e.screenHeight());
}

void PortraitRect::LateUpdate() {
    const Engine& e = engine();
    Apply(e.screenWidth(), e.screenHeight());
}

void PortraitRect::Apply(int width, int height) {
    UIRect* r = GetComponent<UIRect>();
    if (!r || !captured_) return;
    // A square screen counts as landscape. portrait_ starts false, so a screen that starts wide
    // writes nothing.
    const bool portrait = height > width;
    if (portrait == portrait_) return;  // leaves code that moves the rect in between alone
    portrait_ = portrait;
    const Placement p = portrait ? Placement{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta} : landscape_;
    r->anchorMin = p.anchorMin;
    r->anchorMax = p.anchorMax;
    r->pivot = p.pivot;
    r->anchoredPosition = p.anchoredPosition;
    r->sizeDelta = p.sizeDelta;
}

}  // namespace cw
