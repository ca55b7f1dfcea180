#pragma once

#include "platform/physics/Collider.h"

namespace cw {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;  // m
    float height = 2;     // m, end to end including both caps
    int direction = 1;    // axis in the object's frame: 0 x, 1 y, 2 z

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);
};

}  // namespace cw
