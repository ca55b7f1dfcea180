#include "platform/render/Renderables.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace cw {

Renderables& Renderables::Of(Engine& engine) {
    if (Renderables* r = engine.system<Renderables>()) return *r;
    auto owned = std::make_unique<Renderables>();
    Renderables& r = *owned;
    engine.AddSystem(std::move(owned));
    return r;
}

Renderables* Renderables::For(const Component& c) {
    Engine* e = c.gameObject().scene().engine();
    return e ? &Of(*e) : nullptr;
}

}  // namespace cw
