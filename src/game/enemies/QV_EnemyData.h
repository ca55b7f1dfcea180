// One enemy type's tally in a wave: its name and how many of it are still alive.
#pragma once

#include <string>

#include "platform/content/ReflectFwd.h"

namespace cw {

struct QV_EnemyData {
    std::string enemyName;
    int enemyAmount = 0;

    static void Reflect(TypeBuilder<QV_EnemyData>& t);
};

}  // namespace cw
