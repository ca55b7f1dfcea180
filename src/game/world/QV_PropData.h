// One entry of a prop scatterer: which prop template to place and how many times.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"

namespace cw {

class QV_Prop;

struct QV_PropData {
    static constexpr int kMostProps = 1000;  // placements tried one by one; the shipped levels use 16 at most

    Ref<QV_Prop> prop;
    int amount = 1;

    static void Reflect(TypeBuilder<QV_PropData>& t);
};

}  // namespace cw
