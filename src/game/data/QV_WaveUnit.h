// One enemy group of a wave.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"

namespace cw {

struct QV_WaveUnit {
    static constexpr int kMostEnemies = 500;  // all alive at once; the shipped waves use 120 at most

    Ref<SceneObject> enemy;  // template carrying QV_Enemy
    std::string name = "Enemy";
    int amount = 0;
    int points = 10;

    static void Reflect(TypeBuilder<QV_WaveUnit>& t);
};

}  // namespace cw
