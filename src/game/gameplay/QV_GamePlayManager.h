// The game flow of one run in a level: spawns the stored car, counts down, hands the car to the
// driver, finishes with success or failure, pays coins and advances the wave progress.
#pragma once

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Routine.h"

namespace cw {

class QV_PlayerManager;
class Transform;

class QV_GamePlayManager : public Component {
public:
    using onPlayerSpawned = void(QV_PlayerManager* Player);
    using onCountDownStarted = void();
    using onGameStarted = void();
    using onGameFinished = void(bool success, int playerScore, int waveScore);
    using onGamePaused = void(bool state);

    static inline Event<onPlayerSpawned> OnPlayerSpawned;
    static inline Event<onCountDownStarted> OnCountDownStarted;
    static inline Event<onGameStarted> OnGameStarted;
    static inline Event<onGameFinished> OnGameFinished;
    static inline Event<onGamePaused> OnGamePaused;

    static inline Ref<QV_GamePlayManager> instance;
    static QV_GamePlayManager* Instance();

    Ref<QV_PlayerManager> playerVehicle;
    Ref<Transform> spawnPoint;
    bool isNight = false;
    int countDown = 3;

    void SpawnPlayer();
    void StartGame();
    void FinishGame(bool success);
    void RestartGame();
    void NextGame();
    void PauseGame(bool state);
    void QuitGame();
    // Whether NextGame has a wave to load: after a success the wave after the cleared one, else
    // the current wave. Already right while OnGameFinished is raised.
    bool HasNextWave() const;

    void Awake() override;
    void Start() override;

    static void Reflect(TypeBuilder<QV_GamePlayManager>& t);

private:
    Routine StartGameWithCountDown();
    void PayRun(int playerScore, int waveScore);
    int selectedPlayerVehicleIndex = 0;
    // A run starts once and finishes once: a second start tap or a death after the win changes nothing.
    bool started = false;
    bool finished = false;
    int clearedWave = -1;  // the wave this run cleared, -1 until a success
};

}  // namespace cw
