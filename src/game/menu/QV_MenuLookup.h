// Finding a component of a menu widget: on the object or on its first active descendant,
// depth-first. Whether the panel above is open does not matter: the wave list is built while its
// panel is still closed.
#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace cw {

template <class T>
T* FirstActiveIn(SceneObject& obj) {
    if (T* c = obj.GetComponent<T>()) return c;
    for (Transform* child : obj.transform().children()) {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (T* c = FirstActiveIn<T>(o)) return c;
    }
    return nullptr;
}

}  // namespace cw
