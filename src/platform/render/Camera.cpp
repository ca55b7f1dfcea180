#include "platform/render/Camera.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace cw {

void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("clearColor", &Camera::clearColor)
        .Field("depth", &Camera::depth);
}

CW_REGISTER_COMPONENT(Camera)

Camera* Camera::main() {
    Engine* e = Engine::TryGet();
    if (!e) return nullptr;
    Camera* tagged = nullptr;
    Camera* any = nullptr;
    for (SceneObject* root : e->scene().roots()) {
        for (Camera* c : root->GetComponentsInChildren<Camera>()) {
            if (!c->isActiveAndEnabled()) continue;
            if (!tagged && c->gameObject().tag == "MainCamera") tagged = c;
            if (!any) any = c;
        }
    }
    return tagged ? tagged : any;
}

}  // namespace cw
