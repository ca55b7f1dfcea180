// On an object that makes sounds: plays one of its clips at random, at a random pitch, each
// time PlayCurrentSound is called (by an animation or other designer-bound event).
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cw {

class AudioClip;
class AudioSource;

class QV_PlayAudio : public Component {
public:
    Ref<AudioSource> source;
    std::vector<Ref<AudioClip>> sounds;  // entries may be empty
    Vec2 pitchRange{0.9f, 1.1f};         // x lowest, y highest
    float volume = 1;

    void Awake() override;
    void PlayCurrentSound();

    static void Reflect(TypeBuilder<QV_PlayAudio>& t);
};

}  // namespace cw
