#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"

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
Camera* FindMain(Engine& e) {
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
    if (!e) return nullptr;
    MainCameraCache& cache = CacheOf(*e);
    if (cache.frame != Time::frameCount() || (cache.camera.get() && !cache.camera->isActiveAndEnabled())) {
        cache.camera = FindMain(*e);
        cache.frame = Time::frameCount();
    }
    return cache.camera.get();
}

void Camera::OnEnable() {
    if (Engine* e = Engine::TryGet()) CacheOf(*e).frame = -1;
}
void Camera::OnDisable() {
    if (Engine* e = Engine::TryGet()) CacheOf(*e).frame = -1;
}

}  // namespace cw
