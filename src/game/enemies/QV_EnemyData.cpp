/*
 * Registers both members of a wave tally entry under their own names for data files.
 */
#include "game/enemies/QV_EnemyData.h"

#include "platform/content/Reflect.h"

namespace cw {

void QV_EnemyData::Reflect(TypeBuilder<QV_EnemyData>& t) {
    t.Field("enemyName", &QV_EnemyData::enemyName).Field("enemyAmount", &QV_EnemyData::enemyAmount);
}

}  // namespace cw
