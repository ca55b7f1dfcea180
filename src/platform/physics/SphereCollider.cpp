#include "platform/physics/SphereCollider.h"

#include "platform/content/Reflect.h"

namespace cw {

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = std::abs(radius);
    return s;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    ReflectBase(t);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace cw
