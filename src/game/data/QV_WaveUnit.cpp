/*
 * Binds the fields of an enemy group to the keys used in content data; `amount` is registered
 * together with its bound, kMostEnemies.
 */
#include "game/data/QV_WaveUnit.h"

#include "platform/content/Reflect.h"

namespace cw {

void QV_WaveUnit::Reflect(TypeBuilder<QV_WaveUnit>& t) {
    t.Field("enemy", &QV_WaveUnit::enemy)
        .Field("name", &QV_WaveUnit::name)
        .Field("amount", &QV_WaveUnit::amount, kMostEnemies)
        .Field("points", &QV_WaveUnit::points);
}

}  // namespace cw
