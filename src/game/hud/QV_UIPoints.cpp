#include "game/hud/QV_UIPoints.h"

#include <string>

#include "platform/content/Instantiate.h"
#include "platform/content/Reflect.h"
#include "platform/ui/Text.h"

namespace cw {

void QV_UIPoints::Awake() { text = GetComponentInChildren<Text>(); }

void QV_UIPoints::OnEnable() { Destroy(&gameObject(), lifeTime); }

void QV_UIPoints::Display(int points) {
    if (text) text->text = std::to_string(points);
}

void QV_UIPoints::Reflect(TypeBuilder<QV_UIPoints>& t) {
    t.Field("lifeTime", &QV_UIPoints::lifeTime).Op("Display", &QV_UIPoints::Display);
}

}  // namespace cw
