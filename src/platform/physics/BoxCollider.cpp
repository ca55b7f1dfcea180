/*
 * Describes the box by half its size with signs dropped: (2, -4, 6) gives half extents (1, 2, 3).
 */
#include "platform/physics/BoxCollider.h"

namespace cw {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size.get()) * 0.5f;
    return s;
}

}  // namespace cw
