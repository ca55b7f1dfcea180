/*
 * Starts a scene's looping music and applies the stored volumes. Awake sets the group and listener
 * volumes, then OnEnable finds or adds the source and plays the clip on it.
 */
#include "game/effects/QV_Music.h"

#include "game/data/QV_Keys.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/PrefStore.h"

namespace cw {

void QV_Music::ApplyStoredVolumes(Engine& engine) {
    AudioSystem& audio = AudioSystem::Of(engine);
    const PrefStore& prefs = PrefStore::Of(engine);
    audio.SetGroupVolume(kMusicGroup, prefs.GetFloat(QV_Keys::MusicVolume, QV_Keys::MusicVolumeDefault));
    audio.SetGroupVolume(kEffectsGroup, prefs.GetFloat(QV_Keys::EffectsVolume, QV_Keys::EffectsVolumeDefault));
    audio.SetListenerVolume(prefs.GetFloat(QV_Keys::MasterVolume, QV_Keys::MasterVolumeDefault));
}

void QV_Music::Awake() { ApplyStoredVolumes(engine()); }

// The source is made here, not in Awake: adding a component runs this object's OnEnable at once.
void QV_Music::OnEnable() {
    // The source is set up once and kept for later enables.
    if (!source_) {
        AudioSource* s = GetComponent<AudioSource>();
        if (!s) s = gameObject().AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->spatialBlend = 0;
        s->mixerGroup = kMusicGroup;
        source_ = s;
    }
    // Without a clip the source stays silent, but the stored volumes have already been applied.
    if (!clip) return;
    source_->clip = clip;
    source_->volume = volume;
    // A source that is already playing is left alone, as Play could start the track over.
    if (!source_->playing()) source_->Play();
}

}  // namespace cw
