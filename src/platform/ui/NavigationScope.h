// NavigationScope: marks a panel that holds the UI's navigation while it shows. Of the scopes
// that show, the last in drawing order (the panel on top) wins, and only its controls can be
// selected; the pointer is not held by it.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class NavigationScope : public Component {
public:
    static void Reflect(TypeBuilder<NavigationScope>&) {}
};

}  // namespace cw
