/*
 * Registers the group's three settings under the names by which reflection finds them.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/content/Reflect.h"

namespace cw {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}
}  // namespace cw
