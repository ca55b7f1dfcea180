/*
 * Loads the wave catalogue once and shares it; the result is null when the resource is not a
 * QV_Waves.
 */
#include "game/data/QV_Waves.h"

namespace cw {

QV_Waves* QV_Waves::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_Waves>(dynamic_cast<QV_Waves*>(LoadResource("QV_Waves")));
    return instance.get();
}

}  // namespace cw
