/*
 * Runs the hint as a small state machine: the countdown event moves it from Hidden to Counting,
 * the game's start to Playing, and the end of the fade or of the run back to Hidden. Update works
 * only in Playing, timing the hold and the fade from `startedAt_`.
 */
#include "game/hud/QV_ControlsHint.h"

#include <algorithm>

#include "game/data/QV_API.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

namespace cw {

void QV_ControlsHint::Start() {
    // A countdown that began before Start has already shown the hint, which must then stay.
    if (state_ == State::Hidden) SetAlpha(0);
}

void QV_ControlsHint::OnEnable() {
    QV_GamePlayManager::OnCountDownStarted.Add(this, &QV_ControlsHint::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameStarted.Add(this, &QV_ControlsHint::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Add(this, &QV_ControlsHint::QV_GamePlayManager_OnGameFinished);
}

void QV_ControlsHint::OnDisable() {
    QV_GamePlayManager::OnCountDownStarted.Remove(this, &QV_ControlsHint::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameStarted.Remove(this, &QV_ControlsHint::QV_GamePlayManager_OnGameStarted);
    QV_GamePlayManager::OnGameFinished.Remove(this, &QV_ControlsHint::QV_GamePlayManager_OnGameFinished);
}

bool QV_ControlsHint::showing() const { return state_ != State::Hidden; }

void QV_ControlsHint::QV_GamePlayManager_OnCountDownStarted() {
    if (QV_API::GetLatestWave() >= showUpToWave) return;  // the wave being played, from 0
    state_ = State::Counting;
    SetAlpha(1);
}

void QV_ControlsHint::QV_GamePlayManager_OnGameStarted() {
    // A wave past the limit never reached Counting, so its hint stays hidden here.
    if (state_ != State::Counting) return;
    state_ = State::Playing;
    startedAt_ = engine().timeState().time;
}

void QV_ControlsHint::QV_GamePlayManager_OnGameFinished(bool, int, int) {
    state_ = State::Hidden;
    SetAlpha(0);
}

void QV_ControlsHint::Update() {
    if (state_ != State::Playing) return;
    const float past = engine().timeState().time - startedAt_ - holdSeconds;
    if (past <= 0) return;
    // With a hold of 6 s and a fade of 1 s, 6.25 s of play gives 0.75. A fade of 0 hides the hint
    // at once, without dividing by zero.
    const float a = fadeSeconds > 0 ? 1 - past / fadeSeconds : 0;
    if (a <= 0) state_ = State::Hidden;
    SetAlpha(std::max(a, 0.0f));
}

// Faded out, the children are switched off too, so that nothing is drawn at no alpha.
void QV_ControlsHint::SetAlpha(float a) {
    if (CanvasGroup* group = GetComponent<CanvasGroup>()) group->alpha = a;
    // Only the children are switched: this object must stay active to go on receiving events and
    // updates.
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf() != (a > 0)) child->gameObject().SetActive(a > 0);
}

}  // namespace cw
