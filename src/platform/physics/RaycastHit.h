// The nearest hit of a ray query.
#pragma once

#include "platform/core/Math.h"

namespace cw {

class Collider;

struct RaycastHit {
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
    Collider* collider = nullptr;
};

}  // namespace cw
