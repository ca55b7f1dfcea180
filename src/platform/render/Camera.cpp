/*
 * Picks the camera a frame is seen from and remembers it in the CameraRegistry for that frame.
 * Cameras enter and leave the Renderables list as they are enabled and disabled, and both events
 * void the remembered answer, so the next MainOf searches again.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/CameraRegistry.h"
#include "platform/render/Renderables.h"

namespace cw {

Camera* Camera::MainOf(Engine& e) {
    CameraRegistry& cache = CameraRegistry::Of(e);
    const long frame = e.timeState().frameCount;
    // Finding no camera is remembered too, so a scene without one is not searched on each call.
    if (cache.frame != frame || (cache.camera.get() && !cache.camera->isActiveAndEnabled())) {
        cache.camera = FindMain(e.scene(), Renderables::Of(e).cameras.items());
        cache.frame = frame;
    }
    return cache.camera.get();
}

Camera* Camera::FindMain(const Scene& scene, const std::vector<Camera*>& enabled) {
    // A scene with one camera needs no walk: a horde's worth of objects is far more than a frame
    // should pay for the answer.
    Camera* only = nullptr;
    int count = 0;
    for (Camera* c : enabled)
        if (&c->gameObject().scene() == &scene) {
            only = c;
            ++count;
        }
    // With a single enabled camera its tag cannot change the answer.
    if (count <= 1) return only;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (SceneObject* root : scene.roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            // A tagged camera wins even when untagged ones come earlier in the walk.
            if (!tagged && c->gameObject().tag == "MainCamera") tagged = c;
            if (!any) any = c;
        }
    }
    return tagged ? tagged : any;
}

void Camera::OnEnable() {
    CameraRegistry::Of(engine()).frame = -1;
    Renderables::Of(engine()).cameras.Add(*this);
}
void Camera::OnDisable() {
    CameraRegistry::Of(engine()).frame = -1;
    Renderables::Of(engine()).cameras.Remove(*this);
}

}  // namespace cw
