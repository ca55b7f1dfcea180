/*
 * Hides the toast's root on enable and lets a routine show it, replay the animation, fill in the
 * texts and hide it again when the time is up. Callers reach it through a cached instance.
 */
#include "game/hud/QV_UIInfo.h"

#include "platform/anim/Animator.h"
#include "platform/content/Instantiate.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace cw {

QV_UIInfo* QV_UIInfo::Instance() {
    // A destroyed toast is not handed out: the scene is searched again.
    if (instance && !instance->gameObject().destroyed()) return instance.get();
    instance = FindFirstObjectOfType<QV_UIInfo>();
    return instance.get();
}

void QV_UIInfo::Awake() { animator = GetComponent<Animator>(); }

void QV_UIInfo::OnEnable() {
    if (root) root->gameObject().SetActive(false);
}

void QV_UIInfo::Show(std::string titleText, std::string descriptionText) {
    StartRoutine(ShowNum(std::move(titleText), std::move(descriptionText)));
}

Routine QV_UIInfo::ShowNum(std::string titleText, std::string descriptionText) {
    if (!title || !description) {
        Log::Error("Texts are not found!");
        co_return;
    }
    if (root) root->gameObject().SetActive(true);
    if (animator) animator->Play(0);
    title->text = titleText;
    description->text = descriptionText;
    // Counted in scaled time: at time scale 0 the toast stays up until time runs again.
    float t = activeTime;
    while (t > 0) {
        // With 2 seconds and steps of 0.5, the fourth pass reaches 0 and the root is hidden one
        // frame later.
        t -= engine().timeState().deltaTime;
        co_await NextFrame();
    }
    if (root) root->gameObject().SetActive(false);
}

}  // namespace cw
