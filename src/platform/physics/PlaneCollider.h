// PlaneCollider: flat ground. Its top face lies in the object's local y = 0 plane (plus centre);
// it is a slab of `size` x `size.y` below that face, so nothing tunnels through it.
#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class PlaneCollider : public Collider {
public:
    Vec3 size{1000, 1, 1000};  // m: extent in x and z, slab thickness in y

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<PlaneCollider>& t);
};

}  // namespace cw
