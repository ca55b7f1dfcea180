/*
 * Follows the player's car from a fixed anchor, driven by the events of the game flow. The spawn
 * event supplies the car, the countdown event plays an animation, and the start event fixes the
 * anchor and switches tracking on. From then on each Update recomputes the rig's pose from the
 * anchor instead of adding to the last pose, so only the field of view carries over from frame to
 * frame. The rig's own transform moves, while the Camera found in its children supplies the lens.
 */
#include "game/gameplay/QV_Camera.h"

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

namespace cw {

void QV_Camera::Awake() {
    cam = GetComponentInChildren<Camera>();
    animator = GetComponentInChildren<Animator>();
}

// The events are static and outlive a level's objects, so each Add here needs its matching Remove
// in OnDisable.
void QV_Camera::OnEnable() {
    QV_GamePlayManager::OnPlayerSpawned.Add(this, &QV_Camera::QV_GamePlayManager_OnPlayerSpawned);
    QV_GamePlayManager::OnCountDownStarted.Add(this, &QV_Camera::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameStarted.Add(this, &QV_Camera::QV_GamePlayManager_OnGameStarted);
}

void QV_Camera::OnDisable() {
    QV_GamePlayManager::OnPlayerSpawned.Remove(this, &QV_Camera::QV_GamePlayManager_OnPlayerSpawned);
    QV_GamePlayManager::OnCountDownStarted.Remove(this, &QV_Camera::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameStarted.Remove(this, &QV_Camera::QV_GamePlayManager_OnGameStarted);
}

void QV_Camera::QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player) {
    playerVehicle = Player ? &Player->gameObject() : nullptr;
}

void QV_Camera::QV_GamePlayManager_OnCountDownStarted() {
    if (animator) animator->Play(animationCountDown);
}

void QV_Camera::QV_GamePlayManager_OnGameStarted() {
    canTrack = true;
    Vec3 p = transform().position();
    // The height is set before orgPos is read back, so the anchor lies at minHeight and Track's
    // rise is counted from there.
    p.y = minHeight;
    transform().SetPosition(p);
    orgPos = transform().position();
    if (animator) {
        // The animation may have moved the camera inside the rig; from now on it sits at the rig's pose.
        animator->SetEnabled(false);
        if (cam) cam->transform().SetLocalPose(Vec3(0), math::Identity());
    }
    // Tracking widens this again over the next frames: a quick zoom-out as the game starts.
    if (cam) cam->fieldOfView = 5;
}

void QV_Camera::Update() {
    // The car is missing until a spawn succeeds, and Track dereferences both the car and the
    // camera without checking them.
    if (!cam || !cam->isActiveAndEnabled() || !playerVehicle || !canTrack) return;
    Track();
}

void QV_Camera::Track() {
    const Vec3 car = playerVehicle->transform().position();
    // Measured from the anchor, not from the moving rig, so the camera's own rise does not feed
    // back into the zoom.
    distance = glm::length(car - orgPos);
    // With the default limits of 30 and 60, a car 45 away gives field 0.5, hence a target view
    // angle of 40 and a rise of 15.
    field = math::Lerp(0.0f, 1.0f, (distance - minDistance) / (maxDistance - minDistance));
    const float targetFOV = math::Lerp(maxFOV, minFOV, field);
    // Closes a share of the gap per frame: at a deltaTime of 0.02 that is 6 percent, so from 5
    // toward 40 the first step reaches 7.1.
    cam->fieldOfView = math::Lerp(cam->fieldOfView, targetFOV, engine().timeState().deltaTime * 3);

    Transform& rig = transform();
    Vec3 p = orgPos + math::Up * (maxHeight * field);
    p.x += (car.x - p.x) * maxSidewaysTransform;
    rig.SetPosition(p);
    rig.LookAt(car, math::Up);
    // The roll must come after LookAt, which sets the whole rotation anew. Space::Self turns the
    // rig about its own viewing axis: with p.x at 1, the car at 10 and a yawFactor of 0.5 the
    // angle is 5.5.
    rig.Rotate(math::Forward, (p.x + car.x) * yawFactor, Space::Self);
}

}  // namespace cw
