// The fields and operations the gameplay components offer to data files. They live here, not in
// each component's source, so that only these files compile the reflection templates.

#include "game/gameplay/QV_Camera.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/content/Reflect.h"

namespace cw {

// Each string is the key under which data refers to the member, while the member pointer is
// checked by the compiler. Renaming a member therefore shows up at build time, but changing a
// string silently parts it from existing data. The references cam, animator and playerVehicle are
// left out because Awake and the player-spawned event fill them in at run time.
void QV_Camera::Reflect(TypeBuilder<QV_Camera>& t) {
    // Not every value set here lasts: Track recomputes distance and field, and the game start
    // overwrites orgPos and turns canTrack on. Since canTrack is true by default, a camera that
    // must hold still before the start needs it set to false in data.
    t.Field("canTrack", &QV_Camera::canTrack)
        .Field("distance", &QV_Camera::distance)
        .Field("field", &QV_Camera::field)
        .Field("minDistance", &QV_Camera::minDistance)
        .Field("maxDistance", &QV_Camera::maxDistance)
        .Field("minHeight", &QV_Camera::minHeight)
        .Field("maxHeight", &QV_Camera::maxHeight)
        .Field("maxSidewaysTransform", &QV_Camera::maxSidewaysTransform)
        .Field("minFOV", &QV_Camera::minFOV)
        .Field("maxFOV", &QV_Camera::maxFOV)
        .Field("yawFactor", &QV_Camera::yawFactor)
        .Field("orgPos", &QV_Camera::orgPos)
        .Field("animationIntro", &QV_Camera::animationIntro)
        .Field("animationCountDown", &QV_Camera::animationCountDown);
}

// The run's latches, started and finished, and the cleared wave stay out, so data cannot begin a
// level with a run already under way or over.
void QV_GamePlayManager::Reflect(TypeBuilder<QV_GamePlayManager>& t) {
    t.Field("playerVehicle", &QV_GamePlayManager::playerVehicle)
        .Field("spawnPoint", &QV_GamePlayManager::spawnPoint)
        .Field("isNight", &QV_GamePlayManager::isNight)
        .Field("countDown", &QV_GamePlayManager::countDown)
        .Op("StartGame", &QV_GamePlayManager::StartGame)
        .Op("FinishGame", &QV_GamePlayManager::FinishGame)
        .Op("RestartGame", &QV_GamePlayManager::RestartGame)
        .Op("NextGame", &QV_GamePlayManager::NextGame)
        .Op("PauseGame", &QV_GamePlayManager::PauseGame)
        .Op("QuitGame", &QV_GamePlayManager::QuitGame);
}

// carController and rigid are found in Awake and died is private state, so none of them is
// offered. A speed given in data lasts only until the first Update.
void QV_PlayerManager::Reflect(TypeBuilder<QV_PlayerManager>& t) {
    t.Field("currentScore", &QV_PlayerManager::currentScore)
        .Field("speed", &QV_PlayerManager::speed)
        .Field("hp", &QV_PlayerManager::hp)
        .Field("armor", &QV_PlayerManager::armor)
        .Field("damage", &QV_PlayerManager::damage)
        .Field("takeDamageFromLayer", &QV_PlayerManager::takeDamageFromLayer)
        .Op("ChangeHP", &QV_PlayerManager::ChangeHP)
        .Op("ChangeArmor", &QV_PlayerManager::ChangeArmor)
        .Op("ChangeScore", &QV_PlayerManager::ChangeScore);
}

}  // namespace cw
