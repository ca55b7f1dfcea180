/*
 * Joins the drawn-frame work only while enabled; with no main camera the object keeps the rotation
 * it last had.
 */
#include "game/hud/QV_UIHealth.h"

#include "platform/core/DrawnWork.h"
#include "platform/render/Camera.h"

namespace cw {

void QV_UIHealth::OnEnable() { DrawnWork::Of(engine()).Join(*this); }
void QV_UIHealth::OnDisable() { DrawnWork::Of(engine()).Leave(*this); }

void QV_UIHealth::OnBeforeDraw() {
    if (Camera* cam = Camera::MainOf(engine())) transform().LookAt(cam->transform().position(), math::Up);
}

}  // namespace cw
