// A line of the driving controls for new players: shown from the countdown of the first
// `showUpToWave` waves until `holdSeconds` of play have passed, then faded out over
// `fadeSeconds` (game time, so a pause holds it). The component sits on the hint's object, whose
// CanvasGroup it fades; its children are what is drawn, a QV_DevicePrompts among them naming the
// controls of the device the player last used.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_ControlsHint : public Component {
public:
    int showUpToWave = 2;  // waves 1 to this one
    float holdSeconds = 6;
    float fadeSeconds = 1;

    bool showing() const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(TypeBuilder<QV_ControlsHint>& t);

private:
    void QV_GamePlayManager_OnCountDownStarted();
    void QV_GamePlayManager_OnGameStarted();
    void QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore);
    void SetAlpha(float a);
    enum class State { Hidden, Counting, Playing };
    State state_ = State::Hidden;
    float startedAt_ = 0;
};

}  // namespace cw
