// Box tests for the prop scatterer.
#pragma once

#include "platform/core/Transform.h"
#include "platform/physics/Bounds.h"

namespace cw {

class QV_BoundsExtension {
public:
    // Whether the point of `target` nearest to t's world position lies inside `bounds`.
    static bool ContainBounds(const Transform& t, const Bounds& bounds, const Bounds& target);
};

}  // namespace cw
