/*
 * Turns the UI system's click and navigation events into one-shot sounds on an audio source that
 * Awake adds to the object. The handlers are subscribed only while the component is enabled.
 */
#include "game/effects/QV_ButtonClicks.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/ui/UISystem.h"

namespace cw {

void QV_ButtonClicks::Awake() {
    AudioSource* s = gameObject().AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->spatialBlend = 0;
    s->ignoreListenerPause = true;
    source_ = s;
}

void QV_ButtonClicks::OnEnable() {
    UISystem::Of(engine()).buttonClicked.Add(this, &QV_ButtonClicks::UISystem_ButtonClicked);
    UISystem::Of(engine()).navigation().navigated.Add(this, &QV_ButtonClicks::UISystem_Navigated);
}

// Mirrors OnEnable pair by pair; a handler left behind would still be called while the component
// is disabled.
void QV_ButtonClicks::OnDisable() {
    UISystem::Of(engine()).buttonClicked.Remove(this, &QV_ButtonClicks::UISystem_ButtonClicked);
    UISystem::Of(engine()).navigation().navigated.Remove(this, &QV_ButtonClicks::UISystem_Navigated);
}

void QV_ButtonClicks::UISystem_ButtonClicked(Button&) {
    // A one-shot leaves earlier ones sounding, so quick clicks overlap.
    if (source_ && clip) source_->PlayOneShot(clip.get(), volume);
}

void QV_ButtonClicks::UISystem_Navigated(Selectable&) {
    if (source_ && moveClip) source_->PlayOneShot(moveClip.get(), moveVolume);
}

}  // namespace cw
