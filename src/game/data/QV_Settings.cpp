/*
 * Loads the settings asset on first use and shares that one object afterwards; a load that gave
 * null is tried again on the next call.
 */
#include "game/data/QV_Settings.h"

namespace cw {

QV_Settings* QV_Settings::Instance() {
    if (instance) return instance.get();
    instance = Ref<QV_Settings>(dynamic_cast<QV_Settings*>(LoadResource("QV_Settings")));
    return instance.get();
}

}  // namespace cw
