#include "game/hud/QV_UIHealth.h"

#include "platform/render/Camera.h"

namespace cw {

void QV_UIHealth::Update() {
    if (Camera* cam = Camera::MainOf(engine())) transform().LookAt(cam->transform().position(), math::Up);
}

}  // namespace cw
