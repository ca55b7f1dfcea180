/*
 * Follows a component's object to its scene and engine; callers must handle a null result.
 */
#include "platform/render/Renderables.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace cw {

Renderables* Renderables::For(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? e->system<Renderables>() : nullptr;
}

}  // namespace cw
