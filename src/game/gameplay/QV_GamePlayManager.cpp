/*
 * Runs one level from spawn to payout and announces each stage through static events that the
 * camera, the HUD and others can follow. Start spawns the stored car, StartGame begins a countdown
 * routine, and the end of that routine hands the car to the driver. FinishGame then closes the
 * run, whether it was won or lost, and stores coins and progress in one batch. The started and
 * finished flags let each of those two steps through once per manager, and clearedWave remembers a
 * win for the choice of the next level.
 */
#include "game/gameplay/QV_GamePlayManager.h"

#include <string>

#include "game/data/QV_API.h"
#include "game/data/QV_Keys.h"
#include "game/data/QV_PlayerVehicles.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"

namespace cw {

namespace {
// Without a settings object, time runs at normal speed.
float SettingsTimeScale() {
    QV_Settings* s = QV_Settings::Instance();
    return s ? s->timeScale : 1.0f;
}

// The spawner answers with the stored current wave; without one the store is asked directly.
int CurrentWave() {
    QV_WaveManager* waveManager = QV_WaveManager::Instance();
    return waveManager ? waveManager->currentWave() : QV_API::GetLatestWave();
}
}  // namespace

QV_GamePlayManager* QV_GamePlayManager::Instance() {
    // The cached reference is static and can outlast its scene, so a destroyed object triggers a
    // new search. The result may still be null, and callers have to check it.
    if (instance && !instance->gameObject().destroyed()) return instance.get();
    instance = FindFirstObjectOfType<QV_GamePlayManager>();
    return instance.get();
}

void QV_GamePlayManager::Awake() {
    // A new level never inherits the pause of the scene before it.
    engine().timeState().SetTimeScale(SettingsTimeScale());
    AudioSystem::Of(engine()).SetPaused(false);
}

void QV_GamePlayManager::Start() { SpawnPlayer(); }

// Leaves playerVehicle unset and raises nothing if the catalogue, the template or the spawn fails,
// so later steps check for a car before using it.
void QV_GamePlayManager::SpawnPlayer() {
    Log::Debug("Spawned Player");
    selectedPlayerVehicleIndex = PrefStore::Of(engine()).GetInt(QV_Keys::SelectedPlayerVehicleIndex, 0);

    QV_PlayerVehicles* catalogue = QV_PlayerVehicles::Instance();
    if (!catalogue || catalogue->playerVehicles.empty()) {
        Log::Error("QV_GamePlayManager: no vehicle catalogue to spawn the player's car from");
        return;
    }
    // The stored index may not fit the catalogue, so it goes through IndexOrFirst before it is
    // used as a subscript.
    const int index = catalogue->IndexOrFirst(selectedPlayerVehicleIndex, "QV_GamePlayManager");
    QV_PlayerManager* templ = catalogue->playerVehicles[index].vehicle.get();
    VehicleController* templController = templ ? templ->gameObject().GetComponent<VehicleController>() : nullptr;
    if (!templController) {
        Log::Error("QV_GamePlayManager: vehicle catalogue entry " + std::to_string(index) + " has no car template");
        return;
    }

    // A level without a spawn point gets the car at the manager's own position and rotation.
    const Transform& at = spawnPoint ? *spawnPoint : transform();
    VehicleController* car = SpawnVehicle(*templController, at.position(), at.rotation(), false, false, false);
    if (!car) return;
    playerVehicle = car->GetComponent<QV_PlayerManager>();
    // Customization and headlights are applied before the event, so listeners receive a car that
    // is already set up.
    ApplySavedCustomization(*car);
    car->lowBeamHeadLightsOn = isNight;
    OnPlayerSpawned.Raise(playerVehicle.get());
}

void QV_GamePlayManager::StartGame() {
    if (started) return;
    // Set before the countdown begins, so another call during the wait cannot start a second
    // routine.
    started = true;
    Log::Debug("Started Count Down");
    StartRoutine(StartGameWithCountDown());
    OnCountDownStarted.Raise();
}

Routine QV_GamePlayManager::StartGameWithCountDown() {
    co_await WaitSeconds(static_cast<float>(countDown));
    Log::Debug("Started Game");
    if (playerVehicle) {
        // Prefers the controller cached by the car's Awake and looks the component up only if that
        // reference is empty.
        VehicleController* car = playerVehicle->carController ? playerVehicle->carController.get()
                                                              : playerVehicle->GetComponent<VehicleController>();
        if (car) RegisterPlayerVehicle(*car, true, true);
    }
    OnGameStarted.Raise();
}

void QV_GamePlayManager::FinishGame(bool success) {
    if (finished) return;
    // Set before anything is paid or raised, so a listener that causes another finish, such as a
    // car dying after the win, cannot pay the run twice.
    finished = true;
    Log::Debug(std::string("Finished Game With ") + (success ? "Success" : "Fail"));
    const int playerScore = playerVehicle ? QV_API::ToCoins(playerVehicle->currentScore) : 0;
    int waveScore = 0;
    if (success) {
        // Kept before ClearedWave moves the stored progress on, because HasNextWave counts from
        // the wave that was just won. A wave outside the table earns no bonus, and waveScore stays
        // 0.
        clearedWave = QV_API::GetLatestWave();
        QV_Waves* waves = QV_Waves::Instance();
        if (waves && clearedWave >= 0 && clearedWave < static_cast<int>(waves->wave.size()))
            waveScore = waves->wave[clearedWave].waveCompletedPoints;
    }
    // The payments and the wave progress are saved together or not at all.
    PrefStore::Of(engine()).Batch([&] {
        // The order matters to listeners: the coins are already credited and the car is still
        // registered when the event is raised, while the stored wave advances only afterwards.
        PayRun(playerScore, waveScore);
        OnGameFinished.Raise(success, playerScore, waveScore);
        DeRegisterPlayerVehicle(engine());
        if (success) QV_API::ClearedWave(clearedWave);
    });
    Log::Debug("Next wave is: " + std::to_string(QV_API::GetLatestWave()));
}

// Every coin a run earns is credited here: its score, on success and failure alike, and the bonus.
void QV_GamePlayManager::PayRun(int playerScore, int waveScore) {
    QV_API::AddCurrency(playerScore);
    QV_API::AddCurrency(waveScore);
}

void QV_GamePlayManager::RestartGame() {
    Log::Debug("Restarting Game");
    SceneManager& scenes = SceneManager::Of(engine());
    // Loading the active scene again builds a new manager, which is how the started and finished
    // flags return to false.
    scenes.LoadScene(scenes.ActiveSceneBuildIndex());
}

bool QV_GamePlayManager::HasNextWave() const {
    QV_Waves* waves = QV_Waves::Instance();
    if (!waves) return false;
    const int count = static_cast<int>(waves->wave.size());
    // With five waves, clearing index 3 gives 4 < 5 and there is a next one; clearing index 4
    // gives 5 < 5 and there is none. Working from clearedWave keeps the answer the same before and
    // after the stored progress advances.
    if (clearedWave >= 0) return clearedWave + 1 < count;
    const int current = CurrentWave();
    return current >= 0 && current < count;
}

void QV_GamePlayManager::NextGame() {
    // This check also guarantees that the QV_Waves instance used below without a null check
    // exists.
    if (!HasNextWave()) return;
    Log::Debug("Loading Next Game");
    SceneManager::Of(engine()).LoadScene(QV_Waves::Instance()->wave[CurrentWave()].sceneName);
}

void QV_GamePlayManager::PauseGame(bool state) {
    Log::Debug(std::string("Paused Game ") + (state ? "True" : "False"));
    TimeState& time = engine().timeState();
    AudioSystem& audio = AudioSystem::Of(engine());
    if (time.timeScale != 0) {
        time.SetTimeScale(0);
        audio.SetPaused(true);
    } else {
        // The scale comes from the settings again and not from a value saved at the pause.
        time.SetTimeScale(SettingsTimeScale());
        audio.SetPaused(false);
    }
    OnGamePaused.Raise(audio.paused());
}

void QV_GamePlayManager::QuitGame() {
    Log::Debug("Quitting Game");
    // Scene 0 is the first one in the build order.
    SceneManager::Of(engine()).LoadScene(0);
}

}  // namespace cw
