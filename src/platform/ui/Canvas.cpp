/*
 * Works out how many pixels one layout unit takes, and registers the canvas with the UI system
 * while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace cw {

float Canvas::scaleFactor() const {
    const Engine& e = engine();
    return ScaleFactorFor(e.screenWidth(), e.screenHeight());
}

float Canvas::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (worldSpace()) return 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0) return 1;
    if (scaleMode == CanvasScaleMode::Expand) {
        float rw = referenceResolution.x, rh = referenceResolution.y;
        // A 1280 by 720 reference on a 720 by 1280 screen is swapped and gives scale 1.
        if ((screenHeight > screenWidth) != (rh > rw)) std::swap(rw, rh);
        return std::min(static_cast<float>(screenWidth) / rw, static_cast<float>(screenHeight) / rh);
    }
    const float lw = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    const float lh = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Ratios 2 and 1 with m = 0.5 give 2^0.5, about 1.41.
    return std::exp2(lw + (lh - lw) * m);
}

void Canvas::OnEnable() { UISystem::Of(engine()).AddCanvas(*this); }
void Canvas::OnDisable() {
    // The system may already be gone, and then there is nothing to remove.
    if (UISystem* s = engine().system<UISystem>()) s->RemoveCanvas(*this);
}

}  // namespace cw
