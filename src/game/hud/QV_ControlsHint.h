// A line of the driving controls for new players: shown from the countdown of the first
// `showUpToWave` waves until `holdSeconds` of play have passed, then faded out over
// `fadeSeconds` (game time, so a pause holds it). It names the controls of the device the player
// last used. The component sits on the hint's object, whose CanvasGroup it fades (its children
// are what is drawn); `label` gets the text.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Text;

class QV_ControlsHint : public Component {
public:
    Ref<Text> label;
    int showUpToWave = 2;  // waves 1 to this one
    float holdSeconds = 6;
    float fadeSeconds = 1;
    // The line for each device; a key written as {w} reads as the player's layout prints it.
    std::string keyboard, controller, touch;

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
