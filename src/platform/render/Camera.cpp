#include "platform/render/Camera.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/Renderables.h"

namespace cw {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

CW_REGISTER_COMPONENT(Camera)

namespace {
struct MainCameraCache : EngineSystem {
    Ref<Camera> camera;
    long frame = -1;
    void OnSceneUnloaded() override { frame = -1; }
};
MainCameraCache& CacheOf(Engine& e) {
    if (auto* c = e.system<MainCameraCache>()) return *c;
    e.AddSystem(std::make_unique<MainCameraCache>());
    return *e.system<MainCameraCache>();
}
}  // namespace

Camera* Camera::main() {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    MainCameraCache& cache = CacheOf(*e);
    if (cache.frame != Time::frameCount() || (cache.camera.get() && !cache.camera->isActiveAndEnabled())) {
        cache.camera = FindMain(e->scene(), Renderables::Of(*e).cameras.items());
        cache.frame = Time::frameCount();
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
    if (count <= 1) return only;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (SceneObject* root : scene.roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (!tagged && c->gameObject().tag == "MainCamera") tagged = c;
            if (!any) any = c;
        }
    }
    return tagged ? tagged : any;
}

void Camera::OnEnable() {
    if (Engine* e = gameObject().scene().engine()) {
        CacheOf(*e).frame = -1;
        Renderables::Of(*e).cameras.Add(*this);
    }
}
void Camera::OnDisable() {
    if (Engine* e = gameObject().scene().engine()) {
        CacheOf(*e).frame = -1;
        Renderables::Of(*e).cameras.Remove(*this);
    }
}

}  // namespace cw
