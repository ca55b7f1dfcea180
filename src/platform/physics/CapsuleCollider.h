#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class CapsuleCollider : public Collider {
public:
    Setting<float> radius{this, 0.5f};  // m
    Setting<float> height{this, 2};    // m, end to end including both caps
    Setting<int> direction{this, 1};   // axis in the object's frame: 0 x, 1 y, 2 z

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace cw
