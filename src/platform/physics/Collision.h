// What a contact callback is told about the other side of a contact that began.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cw {

class Collider;
class Rigidbody;
class SceneObject;

struct ContactPoint {
    Vec3 point{0};
    Vec3 normal{0};  // unit, pointing from the other collider toward the receiving side
};

struct Collision {
    Ref<Collider> collider;       // the other side's collider
    Ref<Rigidbody> rigidbody;     // the body it belongs to; empty for a static collider
    Ref<SceneObject> gameObject;  // the other collider's object
    // Velocity of the other body minus that of the receiving one, both taken before the step
    // (static colliders count as still).
    Vec3 relativeVelocity{0};
    std::vector<ContactPoint> contacts;
};

}  // namespace cw
