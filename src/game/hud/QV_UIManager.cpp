/*
 * Switches the menu panels, passes button actions on to the game manager and keeps the HUD's bars
 * and labels up to date. Health and armour are read from the car every frame, while enemy bars,
 * coins and the end-of-game figures change only when the events joined in OnEnable arrive. The car
 * itself comes from the spawn event, so the player's bars stay untouched until then.
 */
#include "game/hud/QV_UIManager.h"

#include <string>

#include "game/data/QV_API.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {

namespace {
// Empty entries in the list are skipped.
void SetAll(const std::vector<Ref<Text>>& labels, const std::string& text) {
    for (const Ref<Text>& label : labels)
        if (label) label->text = text;
}
// The label of an enemy bar: on the slider's object or below it, also while hidden.
Text* LabelOf(Slider& slider) { return slider.gameObject().GetComponentInChildren<Text>(true); }
}  // namespace

void QV_UIManager::StartGame() {
    OpenMenu(gamePlay.get());
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->StartGame();
}

void QV_UIManager::PauseGame() {
    if (!options) return;
    // The panel is flipped first and its new state is what the manager gets: opening the options
    // pauses, closing them resumes. Without an options panel nothing is paused.
    options->SetActive(!options->activeSelf());
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->PauseGame(options->activeSelf());
}

void QV_UIManager::RestartGame() {
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->RestartGame();
}

void QV_UIManager::NextGame() {
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->NextGame();
}

void QV_UIManager::QuitGame() {
    if (QV_GamePlayManager* gm = QV_GamePlayManager::Instance()) gm->QuitGame();
}

void QV_UIManager::OpenMenu(SceneObject* activeMenu) {
    // A panel already showing returns early, so the others, including open options, are left as
    // they are.
    if (!activeMenu || activeMenu->activeInHierarchy()) return;
    for (const Ref<SceneObject>& panel : {entrance, gamePlay, gameOver, waveOver, options})
        if (panel) panel->SetActive(false);
    activeMenu->SetActive(true);
}

void QV_UIManager::OnEnable() {
    // These events belong to the classes, not to one object, so each handler added here needs its
    // matching Remove in OnDisable, or the event would keep a disabled component's handler.
    QV_GamePlayManager::OnPlayerSpawned.Add(this, &QV_UIManager::QV_GamePlayManager_OnPlayerSpawned);
    QV_GamePlayManager::OnCountDownStarted.Add(this, &QV_UIManager::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameFinished.Add(this, &QV_UIManager::QV_GamePlayManager_OnGameFinished);
    QV_WaveManager::OnEnemySpawned.Add(this, &QV_UIManager::QV_WaveManager_OnEnemySpawned);
    QV_WaveManager::OnEnemyKilled.Add(this, &QV_UIManager::QV_WaveManager_OnEnemyKilled);
    // Set only here, so the label keeps the wave being played after the run advanced the progress.
    SetAll(waveTexts, "Wave " + std::to_string(QV_API::GetLatestWave() + 1));
}

void QV_UIManager::Start() { OpenMenu(entrance.get()); }

void QV_UIManager::Update() {
    if (!playerVehicle) return;
    if (hpSlider) hpSlider->SetValue(playerVehicle->hp);
    if (armorSlider) armorSlider->SetValue(playerVehicle->armor);
}

void QV_UIManager::OnDisable() {
    QV_GamePlayManager::OnPlayerSpawned.Remove(this, &QV_UIManager::QV_GamePlayManager_OnPlayerSpawned);
    QV_GamePlayManager::OnCountDownStarted.Remove(this, &QV_UIManager::QV_GamePlayManager_OnCountDownStarted);
    QV_GamePlayManager::OnGameFinished.Remove(this, &QV_UIManager::QV_GamePlayManager_OnGameFinished);
    QV_WaveManager::OnEnemySpawned.Remove(this, &QV_UIManager::QV_WaveManager_OnEnemySpawned);
    QV_WaveManager::OnEnemyKilled.Remove(this, &QV_UIManager::QV_WaveManager_OnEnemyKilled);
}

void QV_UIManager::QV_GamePlayManager_OnPlayerSpawned(QV_PlayerManager* Player) {
    // A null player is stored too, which stops Update from writing the bars; they then keep their
    // last values.
    playerVehicle = Player;
    if (!Player) return;
    // Health at spawn becomes the full bar, cut to a whole number: 120.7 gives a maximum of 120.
    if (hpSlider) hpSlider->SetMaxValue(static_cast<float>(static_cast<int>(Player->hp)));
    if (armorSlider) armorSlider->SetMaxValue(static_cast<float>(static_cast<int>(Player->armor)));
}

void QV_UIManager::QV_GamePlayManager_OnCountDownStarted() {
    if (countDown) countDown->SetActive(true);
}

void QV_UIManager::QV_WaveManager_OnEnemySpawned(QV_Enemy*) {
    // All bars are hidden first because ShowEnemyBars turns on only those with an entry in the
    // wave's data; bars left over from a wave with more types stay off.
    for (const Ref<Slider>& s : enemySliders)
        if (s) s->gameObject().SetActive(false);
    if (QV_WaveManager* waves = QV_WaveManager::Instance()) ShowEnemyBars(*waves, true);
}

void QV_UIManager::QV_WaveManager_OnEnemyKilled(QV_Enemy*) {
    QV_WaveManager* waves = QV_WaveManager::Instance();
    if (!waves) return;
    ShowEnemyBars(*waves, false);
    SetAll(currentCoinsTexts, std::to_string(waves->score));
}

void QV_UIManager::ShowEnemyBars(const QV_WaveManager& waves, bool rebuild) {
    // A wave with more enemy types than bars shows the first ones only.
    for (size_t i = 0; i < waves.data.size() && i < enemySliders.size(); ++i) {
        Slider* s = enemySliders[i].get();
        if (!s) continue;
        const QV_EnemyData& d = waves.data[i];
        // Only a spawn resets the maximum; a kill changes the value alone. A bar rebuilt at 10 and
        // then updated at 7 stands at 7 of 10.
        if (rebuild) {
            s->gameObject().SetActive(true);
            s->SetMaxValue(static_cast<float>(d.enemyAmount));
        }
        s->SetValue(static_cast<float>(d.enemyAmount));
        if (Text* label = LabelOf(*s)) label->text = d.enemyName + ": " + std::to_string(d.enemyAmount);
    }
}

void QV_UIManager::QV_GamePlayManager_OnGameFinished(bool success, int playerScore, int waveScore) {
    OpenMenu(success ? waveOver.get() : gameOver.get());
    if (nextWaveButton) {
        QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
        // Decided anew at each finish, whether won or lost; without a manager the button is
        // hidden.
        nextWaveButton->SetActive(gm && gm->HasNextWave());
    }
    if (QV_WaveManager* waves = QV_WaveManager::Instance())
        SetAll(killedZombiesTexts, std::to_string(waves->killedEnemies));
    SetAll(earnedCoinsTexts, std::to_string(playerScore));
    SetAll(earnedWaveCoinsTexts, std::to_string(waveScore));
}

}  // namespace cw
