#include "game/world/QV_PlayAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace cw {

void QV_PlayAudio::Awake() { source = Ref<AudioSource>(GetComponent<AudioSource>()); }

void QV_PlayAudio::PlayCurrentSound() {
    if (!source) {
        Log::Debug("AudioSource not found!");
        return;
    }
    if (sounds.empty()) return;  // nothing to choose from
    AudioClip* clip = sounds[engine().random().Range(0, static_cast<int>(sounds.size()))].get();
    if (!clip) return;  // an empty entry plays nothing and is not retried
    source->pitch = engine().random().Range(pitchRange.x, pitchRange.y) * engine().timeState().timeScale;
    source->volume = volume;
    source->PlayOneShot(clip, volume);
}

}  // namespace cw
