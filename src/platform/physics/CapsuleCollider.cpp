/*
 * Builds the capsule's shape from its settings, bringing each into a usable range.
 */
#include "platform/physics/CapsuleCollider.h"

namespace cw {

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = std::abs(radius);
    // Never shorter than its two caps: radius 0.5 with height 0.4 gives height 1, a sphere.
    s.height = std::max(std::abs(height), 2 * s.radius);
    s.direction = std::clamp(direction.get(), 0, 2);
    return s;
}

}  // namespace cw
