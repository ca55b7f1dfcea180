// PlaneCollider: flat ground through `center`, facing the object's up axis. It collides as an
// infinite plane (exact contacts and ray hits however far out); `size` gives its bounds, a slab of
// size.x by size.z reaching size.y below the surface.
#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class PlaneCollider : public Collider {
public:
    Setting<Vec3> size{this, Vec3(1000, 1, 1000)};  // m: extent in x and z, slab thickness in y

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<PlaneCollider>& t);
};

}  // namespace cw
