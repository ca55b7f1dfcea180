#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/content/Reflect.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/CameraRegistry.h"

namespace cw {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

namespace {
Camera* FindMain(Engine& e, CameraRegistry& cache) {
    // A scene with one camera needs no walk: a horde's worth of objects is far more than a frame
    // should pay for the answer.
    auto& live = cache.enabled;
    live.erase(std::remove_if(live.begin(), live.end(), [](const Ref<Camera>& c) { return !c; }), live.end());
    Camera* only = nullptr;
    int count = 0;
    for (const Ref<Camera>& c : live)
        if (c->isActiveAndEnabled() && &c->gameObject().scene() == &e.scene()) {
            only = c.get();
            ++count;
        }
    if (count <= 1) return only;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (SceneObject* root : e.scene().roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (!tagged && c->gameObject().tag == "MainCamera") tagged = c;
            if (!any) any = c;
        }
    }
    return tagged ? tagged : any;
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::TryGet();
    return e ? MainOf(*e) : nullptr;
}

Camera* Camera::MainOf(Engine& e) {
    CameraRegistry& cache = CameraRegistry::Of(e);
    const long frame = e.timeState().frameCount;
    if (cache.frame != frame || (cache.camera.get() && !cache.camera->isActiveAndEnabled())) {
        cache.camera = FindMain(e, cache);
        cache.frame = frame;
    }
    return cache.camera.get();
}

void Camera::OnEnable() {
    CameraRegistry& cache = CameraRegistry::Of(engine());
    cache.frame = -1;
    cache.enabled.emplace_back(this);
}
void Camera::OnDisable() {
    CameraRegistry& cache = CameraRegistry::Of(engine());
    cache.frame = -1;
    auto& v = cache.enabled;
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<Camera>& c) { return !c || c.get() == this; }),
            v.end());
}

}  // namespace cw
