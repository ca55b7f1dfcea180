/*
 * Shows a points value in the first text found at or below its object, which is destroyed lifeTime
 * after being enabled.
 */
#include "game/hud/QV_UIPoints.h"

#include <string>

#include "platform/content/Instantiate.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_UIPoints::Awake() { text = GetComponentInChildren<Text>(); }

void QV_UIPoints::OnEnable() { Destroy(&gameObject(), lifeTime); }

void QV_UIPoints::Display(int points) {
    if (text) text->text = std::to_string(points);
}

}  // namespace cw
