/*
 * Recomputes the sibling camera's vertical field of view on enabling and in each LateUpdate, so a
 * resized screen is followed and other values written to it are replaced.
 */
#include "platform/render/FieldOfViewFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace cw {

float FieldOfViewFit::FieldOfViewFor(int width, int height) const {
    const float aspect = static_cast<float>(std::max(width, 1)) / static_cast<float>(std::max(height, 1));
    const float halfH = glm::radians(std::clamp(minHorizontalFieldOfView, 1.0f, 179.0f)) / 2;
    // tan(v/2) = tan(h/2) / aspect: 60 degrees across on 1080x1920 needs about 91.5 vertically.
    const float needed = glm::degrees(2 * std::atan(std::tan(halfH) / aspect));
    return std::clamp(std::max(verticalFieldOfView, needed), 1.0f, 179.0f);
}

void FieldOfViewFit::OnEnable() { Apply(); }
void FieldOfViewFit::LateUpdate() { Apply(); }

void FieldOfViewFit::Apply() {
    const Engine& e = engine();
    if (Camera* cam = GetComponent<Camera>()) cam->fieldOfView = FieldOfViewFor(e.screenWidth(), e.screenHeight());
}

}  // namespace cw
