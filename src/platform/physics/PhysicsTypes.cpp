/*
 * Makes the concrete physics components known to the given registry, each under a string equal to
 * its class name. Collider itself is not registered: its shape() is pure virtual, so it cannot be
 * instantiated.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/content/TypeRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PlaneCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace cw {

void RegisterPhysicsTypes(TypeRegistry& types) {
    RegisterComponentType<BoxCollider>(types, "BoxCollider");
    RegisterComponentType<CapsuleCollider>(types, "CapsuleCollider");
    RegisterComponentType<PlaneCollider>(types, "PlaneCollider");
    RegisterComponentType<Rigidbody>(types, "Rigidbody");
    RegisterComponentType<SphereCollider>(types, "SphereCollider");
}

}  // namespace cw
