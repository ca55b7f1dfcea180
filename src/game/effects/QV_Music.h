// A scene's music: loops its clip on the object's own AudioSource in the "Music" group. Every
// scene has one, so it is also where the stored volumes (music, effects and master) are applied
// when a scene starts.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {


class QV_Music : public Component {
public:
    static constexpr const char* kMusicGroup = "Music";
    static constexpr const char* kEffectsGroup = "Effects";

    Ref<AudioClip> clip;
    float volume = 0.6f;

    // The volumes from the store: the music and effects groups' ("MusicVolume", "EffectsVolume")
    // and the listener's ("MasterVolume"), default 1 each.
    static void ApplyStoredVolumes(Engine& engine);

    void Awake() override;
    void OnEnable() override;

    AudioSource* source() const { return source_.get(); }

    static void Reflect(TypeBuilder<QV_Music>& t);

private:
    Ref<AudioSource> source_;
};

}  // namespace cw
