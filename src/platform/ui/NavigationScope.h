// NavigationScope: marks a panel that holds the UI's navigation while it shows. Of the scopes
// that show, the last in drawing order (the panel on top) wins, and only its controls can be
// selected, and the pointer reaches nothing that it covers or that shows beside it (UILayout).
// The navigation's cancel button clicks the panel's cancel button (its close button, say),
// whether or not anything is selected. A backdrop colour dims the screen behind the panel on
// top, so that what it keeps from the pointer looks out of reach.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class Button;

class NavigationScope : public Component {
public:
    Ref<Button> cancelButton;  // optional
    Color backdrop{0, 0, 0, 0};

    static void Reflect(TypeBuilder<NavigationScope>& t);
};

}  // namespace cw
