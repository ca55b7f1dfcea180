/*
 * Halves the slab's size, first raising each dimension to at least 1 mm so that none is zero.
 */
#include "platform/physics/PlaneCollider.h"

namespace cw {

ColliderShape PlaneCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Plane;
    s.halfExtents = glm::max(glm::abs(size.get()), Vec3(1e-3f)) * 0.5f;
    return s;
}

}  // namespace cw
