// AudioListener: where the player hears from (usually on the camera). The first active one in
// the scene is used. The global listener volume and pause flag are the audio system's and
// outlive scenes.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioListener : public Component {
public:
    static float volume();
    static void SetVolume(float volume);  // 0..1
    static bool pause();
    static void SetPause(bool paused);  // pauses every source that does not ignore the listener's pause

    static void Reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace cw
