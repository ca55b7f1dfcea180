// The root of a prop template: the box used to keep scattered props apart, and the range of
// the random turn each clone gets.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class BoxCollider;

class QV_Prop : public Component {
public:
    Ref<BoxCollider> triggerCollider;  // only for the overlap test; removed after placement
    float minRotation = 0;             // degrees
    float maxRotation = 359.5f;        // degrees

    static void Reflect(TypeBuilder<QV_Prop>& t);
};

}  // namespace cw
