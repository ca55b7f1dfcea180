// The fields and operations the physics components offer to data files. They live here, not in each
// component's source, so that only these files compile the reflection templates.

#include "platform/content/Reflect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cw {

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectBase(t);
    t.Field("size", &BoxCollider::size);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    ReflectBase(t);
    t.Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

void PlaneCollider::Reflect(TypeBuilder<PlaneCollider>& t) {
    ReflectBase(t);
    t.Field("size", &PlaneCollider::size);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("freezeRotationX", &Rigidbody::freezeRotationX)
        .Field("freezeRotationY", &Rigidbody::freezeRotationY)
        .Field("freezeRotationZ", &Rigidbody::freezeRotationZ)
        .Field("centerOfMass", &Rigidbody::centerOfMass);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    ReflectBase(t);
    t.Field("radius", &SphereCollider::radius);
}

}  // namespace cw
