#include "platform/physics/BoxCollider.h"

#include "platform/content/Reflect.h"

namespace cw {

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.halfExtents = glm::abs(size) * 0.5f;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectBase(t);
    t.Field("size", &BoxCollider::size);
}

}  // namespace cw
