#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class SphereCollider : public Collider {
public:
    Setting<float> radius{this, 0.5f};  // m; scaled by the largest axis of the transform's scale

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);
};

}  // namespace cw
