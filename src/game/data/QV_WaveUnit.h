// One enemy group of a wave.
#pragma once

#include <string>

#include "platform/content/Reflect.h"

namespace cw {

struct QV_WaveUnit {
    static constexpr int kMostEnemies = 500;  // all alive at once; the shipped waves use 120 at most

    Ref<SceneObject> enemy;  // template carrying QV_Enemy
    std::string name = "Enemy";
    int amount = 0;
    int points = 10;

    static void Reflect(TypeBuilder<QV_WaveUnit>& t) {
        t.Field("enemy", &QV_WaveUnit::enemy)
            .Field("name", &QV_WaveUnit::name)
            .Field("amount", &QV_WaveUnit::amount, kMostEnemies)
            .Field("points", &QV_WaveUnit::points);
    }
};

}  // namespace cw
