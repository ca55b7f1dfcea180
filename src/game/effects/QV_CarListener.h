// Puts the object carrying the scene's AudioListener at the player's car, turned like the main
// camera: the camera rig may sit 100 m and more away, and the car, its hits and the zombies
// around it are what the player should hear, panned as they are seen. Until there is a car it
// follows the main camera. Runs late in the frame, after the rig has moved.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_CarListener : public Component {
public:
    void LateUpdate() override;

    static void Reflect(TypeBuilder<QV_CarListener>&) {}
};

}  // namespace cw
