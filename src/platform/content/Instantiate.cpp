/*
 * Clones object trees into the live scene of their engine and looks scene objects up by path or
 * component type. Both Instantiate overloads here go through InstantiateMapped, which clones, then
 * poses, then lets lifecycle hooks run. The component template in the header takes the same route
 * and asks for the clone's counterpart of one component.
 */
#include "platform/content/Instantiate.h"

#include "platform/content/Reflect.h"
#include "platform/content/SceneLoader.h"
#include "platform/content/TypeRegistry.h"

namespace cw {

SceneObject* detail::InstantiateMapped(const SceneObject& original, const Vec3* position, const Quat* rotation,
                               Transform* parent, const Object* want, Object** mapped) {
    Scene& scene = original.engine().scene();  // the live scene of the original's engine
    CloneContext ctx;
    // Hooks are held back until the clone has its requested pose, so Awake does not see the
    // original's position.
    scene.SuspendLifecycle();
    SceneObject* root = CloneTree(original, scene, parent, ctx);
    if (position) root->transform().SetPosition(*position);
    if (rotation) root->transform().SetRotation(*rotation);
    scene.ResumeLifecycle();
    if (want && mapped) *mapped = ctx.Map(const_cast<Object*>(want));
    // Inside an outer suspension the refresh is skipped; mapped is filled before this refresh can
    // run hooks.
    if (!scene.lifecycleSuspended()) scene.RefreshLifecycle(*root);
    return root;
}

SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
    return detail::InstantiateMapped(original, &position, &rotation, parent, nullptr, nullptr);
}

SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return detail::InstantiateMapped(original, nullptr, nullptr, parent, nullptr, nullptr);
}

SceneObject* FindObjectByPath(Scene& scene, const std::string& path) {
    if (path.empty() || path[0] != '@') return scene.Find(path);
    const std::string type = path.substr(1);
    std::function<SceneObject*(SceneObject&)> find = [&](SceneObject& o) -> SceneObject* {
        // An inactive object hides its whole subtree from the search.
        if (!o.activeInHierarchy()) return nullptr;
        for (auto& c : o.components())
            if (c->typeInfo() && c->typeInfo()->name == type) return &o;
        for (Transform* ch : o.transform().children())
            if (SceneObject* f = find(ch->gameObject())) return f;
        return nullptr;
    };
    for (SceneObject* r : scene.roots())
        if (SceneObject* f = find(*r)) return f;
    return nullptr;
}

}  // namespace cw
