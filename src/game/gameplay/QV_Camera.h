// The level's camera rig: plays the countdown animation, then stays anchored at a fixed origin,
// looks at the player's car, rises and zooms in as the car gets farther away, slides a little
// toward it sideways and rolls with the x coordinates.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class Animator;
class Camera;
class QV_PlayerManager;

class QV_Camera : public Component {
public:
    Ref<Camera> cam;
    Ref<Animator> animator;
    Ref<SceneObject> playerVehicle;
    bool canTrack = true;
    float distance = 0;
    float field = 0;
    float minDistance = 30;
    float maxDistance = 60;
    float minHeight = 10;
    float maxHeight = 30;
    float maxSidewaysTransform = 0.1f;
    float minFOV = 20;
    float maxFOV = 60;
    float yawFactor = 0.5f;
    Vec3 orgPos{0};
    std::string animationIntro = "Intro";
    std::string animationCountDown = "CountDown";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_Camera>& t);

private:
    void Track();
    void QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player);
    void QV_GamePlayManager_OnCountDownStarted();
    void QV_GamePlayManager_OnGameStarted();
};

}  // namespace cw
