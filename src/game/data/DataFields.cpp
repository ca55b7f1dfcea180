// The fields the data assets and their records read from their files. They live here, not in
// each asset's source, so that only these files compile the reflection templates.

#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_QualityOptions.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_WaveUnit.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Reflect.h"

namespace cw {

// The string is the key and the member pointer is where the value goes. The two are independent,
// so renaming a member does not change the key that files use.
void QV_PlayerVehicles::SelectablePlayerVehicles::Reflect(TypeBuilder<SelectablePlayerVehicles>& t) {
    t.Field("vehicle", &SelectablePlayerVehicles::vehicle)
        .Field("price", &SelectablePlayerVehicles::price)
        .Field("unlocked", &SelectablePlayerVehicles::unlocked);
}

// kMostVehicles travels with the field as a third argument; nothing is checked against it here.
void QV_PlayerVehicles::Reflect(TypeBuilder<QV_PlayerVehicles>& t) {
    t.Field("playerVehicles", &QV_PlayerVehicles::playerVehicles, kMostVehicles);
}

// Each level's name and index are separate keys: the index is read, not worked out from the order
// of the levels.
void QV_QualityOptions::Reflect(TypeBuilder<QV_QualityOptions>& t) {
    t.Field("lowName", &QV_QualityOptions::lowName)
        .Field("lowIndex", &QV_QualityOptions::lowIndex)
        .Field("medName", &QV_QualityOptions::medName)
        .Field("medIndex", &QV_QualityOptions::medIndex)
        .Field("highName", &QV_QualityOptions::highName)
        .Field("highIndex", &QV_QualityOptions::highIndex);
}

// mobileQualityOptions and qualityOptions are two full fields of their own; neither is filled from
// the other here.
void QV_Settings::Reflect(TypeBuilder<QV_Settings>& t) {
    t.Field("timeScale", &QV_Settings::timeScale)
        .Field("explosion", &QV_Settings::explosion)
        .Field("pointsCanvas", &QV_Settings::pointsCanvas)
        .Field("hpCanvas", &QV_Settings::hpCanvas)
        .Field("playerTag", &QV_Settings::playerTag)
        .Field("enemyLayer", &QV_Settings::enemyLayer)
        .Field("wheelColliderLayer", &QV_Settings::wheelColliderLayer)
        .Field("weaponLayer", &QV_Settings::weaponLayer)
        .Field("mobileQualityOptions", &QV_Settings::mobileQualityOptions)
        .Field("qualityOptions", &QV_Settings::qualityOptions);
}

// Only amount carries a third argument, kMostEnemies; points has none.
void QV_WaveUnit::Reflect(TypeBuilder<QV_WaveUnit>& t) {
    t.Field("enemy", &QV_WaveUnit::enemy)
        .Field("name", &QV_WaveUnit::name)
        .Field("amount", &QV_WaveUnit::amount, kMostEnemies)
        .Field("points", &QV_WaveUnit::points);
}

// scene and sceneName are separate keys, and neither is derived from the other here.
void QV_Waves::Wave::Reflect(TypeBuilder<Wave>& t) {
    t.Field("waveUnit", &Wave::waveUnit)
        .Field("scene", &Wave::scene)
        .Field("sceneName", &Wave::sceneName)
        .Field("waveCompletedPoints", &Wave::waveCompletedPoints);
}

// The asset has this one key, written in the singular; the keys inside a wave come from
// Wave::Reflect above.
void QV_Waves::Reflect(TypeBuilder<QV_Waves>& t) { t.Field("wave", &QV_Waves::wave); }

}  // namespace cw
