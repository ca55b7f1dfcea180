/*
 * Binds the prop's box and its two turn limits to the names that data files use.
 */
#include "game/world/QV_Prop.h"

#include "platform/content/Reflect.h"
#include "platform/physics/BoxCollider.h"

namespace cw {

void QV_Prop::Reflect(TypeBuilder<QV_Prop>& t) {
    t.Field("triggerCollider", &QV_Prop::triggerCollider)
        .Field("minRotation", &QV_Prop::minRotation)
        .Field("maxRotation", &QV_Prop::maxRotation);
}

}  // namespace cw
