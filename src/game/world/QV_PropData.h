// One entry of a prop scatterer: which prop template to place and how many times.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"

namespace cw {

class QV_Prop;

struct QV_PropData {
    Ref<QV_Prop> prop;
    int amount = 1;

    static void Reflect(TypeBuilder<QV_PropData>& t);
};

}  // namespace cw
