/*
 * Clamps the position of t into the target box and tests the resulting point.
 */
#include "game/world/QV_BoundsExtension.h"

namespace cw {

bool QV_BoundsExtension::ContainBounds(const Transform& t, const Bounds& bounds, const Bounds& target) {
    return bounds.Contains(target.ClosestPoint(t.position()));
}

}  // namespace cw
