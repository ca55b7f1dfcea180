/*
 * Looks up the camera, the manager and the car afresh each frame, so it keeps no reference that a
 * new scene or car could leave stale.
 */
#include "game/effects/QV_CarListener.h"

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/render/Camera.h"

namespace cw {

void QV_CarListener::LateUpdate() {
    Camera* cam = Camera::MainOf(engine());
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    QV_PlayerManager* car = gm ? gm->playerVehicle.get() : nullptr;
    if (car)
        transform().SetPosition(car->transform().position());
    else if (cam)
        transform().SetPosition(cam->transform().position());
    // Set apart from the position: without a camera the object keeps its last rotation, even while
    // it follows the car.
    if (cam) transform().SetRotation(cam->transform().rotation());
}

}  // namespace cw
