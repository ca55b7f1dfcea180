/*
 * Builds a child object with a configured positional sound source.
 */
#include "platform/vehicle/VehicleAudio.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace cw {

AudioSource* CreateAudioSource(SceneObject& owner, const std::string& name, float minDistance, float maxDistance,
                               float volume, AudioClip* clip, bool loop, bool playNow, bool destroyWhenFinished) {
    SceneObject* obj = owner.scene().CreateObject(name, &owner.transform());
    auto* source = obj->AddComponent<AudioSource>();
    // With this off, the playNow argument decides about starting, and Play comes after the clip
    // and loop settings it depends on.
    source->playOnAwake = false;
    source->spatialBlend = 1;
    source->minDistance = minDistance;
    source->maxDistance = maxDistance;
    source->volume = volume;
    source->clip = Ref<AudioClip>(clip);
    source->loop = loop;
    source->destroyWhenFinished = destroyWhenFinished;
    if (playNow) source->Play();
    // Without a clip there is no sound whose end could remove the child.
    if (destroyWhenFinished && !clip) obj->engine().Destroy(*obj);
    return source;
}

}  // namespace cw
