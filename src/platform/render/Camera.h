// Camera: where a frame is seen from. The renderer draws the main camera's view.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Math.h"

#include <vector>

namespace cw {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};  // behind everything when the scene has no sky
    float depth = 0;                           // drawing order among cameras; one camera (the main one) draws for now

    // The first enabled camera (scene order) on an object tagged "MainCamera" in the live scene,
    // else the first enabled camera; null when there is none. Found once a frame (and again after
    // a camera is enabled or disabled): health bars ask for it hundreds of times a frame.
    static Camera* MainOf(Engine& engine);
    // The same rule for `scene` among the given enabled cameras (of any scene).
    static Camera* FindMain(const Scene& scene, const std::vector<Camera*>& enabled);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Camera>& t);
};

}  // namespace cw
