// The fields and operations the audio components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "platform/audio/AudioSource.h"
#include "platform/content/Reflect.h"

namespace cw {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance)
        .Field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
        .Field("destroyWhenFinished", &AudioSource::destroyWhenFinished)
        .Field("mixerGroup", &AudioSource::mixerGroup)
        .Op("Play", &AudioSource::Play)
        .Op("Stop", &AudioSource::Stop)
        .Op("Pause", &AudioSource::Pause)
        .Op("UnPause", &AudioSource::UnPause);
}

}  // namespace cw
