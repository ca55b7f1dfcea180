/*
 * Describes the sphere by its unscaled radius, taking a negative one as positive.
 */
#include "platform/physics/SphereCollider.h"

namespace cw {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::abs(radius);
    return s;
}

}  // namespace cw
