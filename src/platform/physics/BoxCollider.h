#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class BoxCollider : public Collider {
public:
    Setting<Vec3> size{this, Vec3(1)};  // m, in the object's local frame

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);
};

}  // namespace cw
