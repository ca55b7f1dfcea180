// The level HUD: one panel per phase of a run, the countdown display, the wave label, one bar per
// enemy type of the wave, the car's health and armor bars and the result labels.
#pragma once

#include <vector>

#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class QV_Enemy;
class QV_PlayerManager;
class QV_WaveManager;
class Slider;
class Text;

class QV_UIManager : public Component {
public:
    Ref<SceneObject> entrance;
    Ref<SceneObject> gamePlay;
    Ref<SceneObject> gameOver;
    Ref<SceneObject> waveOver;
    Ref<SceneObject> options;
    std::vector<Ref<Text>> waveTexts;
    std::vector<Ref<Text>> killedZombiesTexts;
    std::vector<Ref<Text>> earnedWaveCoinsTexts;
    std::vector<Ref<Text>> earnedCoinsTexts;
    std::vector<Ref<Text>> currentCoinsTexts;
    std::vector<Ref<Slider>> enemySliders;
    Ref<Slider> hpSlider;
    Ref<Slider> armorSlider;
    Ref<SceneObject> countDown;
    Ref<SceneObject> nextWaveButton;  // optional: hidden on the waveOver panel when no wave follows

    void StartGame();
    void PauseGame();
    void RestartGame();
    void NextGame();
    void QuitGame();
    void OpenMenu(SceneObject* activeMenu);

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<QV_UIManager>& t);

private:
    void QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player);
    void QV_GamePlayManager_OnCountDownStarted();
    void QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore);
    void QV_WaveManager_OnEnemySpawned(QV_Enemy* enemy);
    void QV_WaveManager_OnEnemyKilled(QV_Enemy* enemy);
    // One bar per enemy type of the tally; `rebuild` also shows the bars and sets their maxima.
    void ShowEnemyBars(const QV_WaveManager& waves, bool rebuild);

    Ref<QV_PlayerManager> playerVehicle;
};

}  // namespace cw
