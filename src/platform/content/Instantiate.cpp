#include "platform/content/Instantiate.h"

#include "platform/content/SceneLoader.h"

namespace cw {

SceneObject* detail::InstantiateMapped(const SceneObject& original, const Vec3* position, const Quat* rotation,
                               Transform* parent, const Object* want, Object** mapped) {
    Scene& scene = Engine::Get().scene();
    CloneContext ctx;
    scene.SuspendLifecycle();
    SceneObject* root = CloneTree(original, scene, parent, ctx);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    scene.ResumeLifecycle();
    if (want && mapped) *mapped = ctx.Map(const_cast<Object*>(want));
    if (!scene.lifecycleSuspended()) scene.RefreshLifecycle(*root);
    return root;
}

SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return detail::InstantiateMapped(original, &position, &rotation, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return detail::InstantiateMapped(original, nullptr, nullptr, parent, nullptr, nullptr);
}

}  // namespace cw
