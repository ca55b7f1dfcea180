/*
 * Binds the template and its count, passing kMostProps along with the amount.
 */
#include "game/world/QV_PropData.h"

#include "game/world/QV_Prop.h"
#include "platform/content/Reflect.h"

namespace cw {

void QV_PropData::Reflect(TypeBuilder<QV_PropData>& t) {
    t.Field("prop", &QV_PropData::prop).Field("amount", &QV_PropData::amount, kMostProps);
}

}  // namespace cw
