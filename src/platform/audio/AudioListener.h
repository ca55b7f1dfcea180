// AudioListener: where the player hears from (usually on the camera). The first active one in
// the scene is used. The global listener volume and pause flag are the audio system's
// (AudioSystem::Of(engine)) and outlive scenes.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioListener : public Component {
public:
    static void Reflect(TypeBuilder<AudioListener>&) {}
};

}  // namespace cw
