// Creating objects from templates at run time, destroying them, and finding them.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

namespace cw {

// Clones `original` (a template, or an object of the live scene) into the live scene of its engine
// at a world position and rotation, under `parent` when given; Awake and OnEnable of the clone run
// before this returns.
SceneObject* Instantiate(const SceneObject& original, const Vec3& position, const Quat& rotation,
                         Transform* parent = nullptr);
// Clones keeping the original's local pose, under `parent` when given.
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);

namespace detail {
SceneObject* InstantiateMapped(const SceneObject& original, const Vec3* position, const Quat* rotation,
                               Transform* parent, const Object* want, Object** mapped);
}

// Clones the object carrying `original` and returns the clone's matching component.
template <class T>
    requires std::is_base_of_v<Component, T>
T* Instantiate(const T& original, const Vec3& position, const Quat& rotation, Transform* parent = nullptr) {
    Object* mapped = nullptr;
    detail::InstantiateMapped(original.gameObject(), &position, &rotation, parent, &original, &mapped);
    return static_cast<T*>(static_cast<Component*>(mapped));
}

// Destroys at step 8 of this frame, or `delay` seconds of scaled game time from now.
inline void Destroy(SceneObject* obj, float delay = 0) {
    if (obj) obj->engine().Destroy(*obj, delay);
}
inline void Destroy(Component* c) {
    if (c) c->engine().Destroy(*c);
}

// The first active T in the running engine's live scene (for the game's static Instance accessors).
template <class T>
T* FindFirstObjectOfType() {
    return Engine::Get().scene().FindFirstObjectOfType<T>();
}

// An object by its path from the scene root ("HUD/Entrance/Start"), or "@TYPE": the first active
// object, depth-first from the roots, that carries a component of the registered type TYPE.
SceneObject* FindObjectByPath(Scene& scene, const std::string& path);

}  // namespace cw
