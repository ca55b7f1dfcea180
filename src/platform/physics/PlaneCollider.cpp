#include "platform/physics/PlaneCollider.h"

namespace cw {

ColliderShape PlaneCollider::shape() const {
    // A box whose top face is the plane: its centre sits half a thickness below `center`.
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::max(glm::abs(size), Vec3(1e-3f)) * 0.5f;
    s.offset = Vec3(0, -s.halfExtents.y, 0);
    return s;
}

void PlaneCollider::Reflect(TypeBuilder<PlaneCollider>& t) {
    ReflectBase(t);
    t.Field("size", &PlaneCollider::size);
}

CW_REGISTER_COMPONENT(PlaneCollider)

}  // namespace cw
