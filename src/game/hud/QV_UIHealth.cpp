#include "game/hud/QV_UIHealth.h"

#include "platform/core/DrawnWork.h"
#include "platform/render/Camera.h"

namespace cw {

void QV_UIHealth::Update() {
    if (queued_) return;
    queued_ = true;
    DrawnWork::Of(engine()).Add(*this);
}

void QV_UIHealth::OnBeforeDraw() {
    queued_ = false;
    if (!isActiveAndEnabled()) return;
    if (Camera* cam = Camera::MainOf(engine())) transform().LookAt(cam->transform().position(), math::Up);
}

}  // namespace cw
