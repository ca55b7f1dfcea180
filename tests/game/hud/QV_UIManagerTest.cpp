/*
 * Builds a HUD by hand beside a gameplay controller and a wave manager, then checks what the HUD
 * shows after button calls, raised wave events and finished runs. The tests write the tally, the
 * score or the car's state first and then trigger the HUD, through a static event, a controller
 * call or a frame. Panels are compared by name in one string, so a test sees both what opened and
 * what closed. Wave indices in the preferences count from zero and the labels count from one.
 */
#include <gtest/gtest.h>

#include "game/data/QV_API.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/GameFixture.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace cw {
namespace {

// A HUD with its five panels, one label of each kind, four enemy bars with labels below them and
// the two car bars, beside a flow controller and a wave spawner whose tally the tests set.
class UIManagerTest : public test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both indices are stored before the controllers and the HUD exist, so whatever reads them
        // on creation already finds wave index 2, which is shown as "Wave 3".
        PrefStore::Of(*engine).SetInt("NextWaveIndex", 2);
        PrefStore::Of(*engine).SetInt("SelectedWaveIndex", 2);
        gm = AddGamePlay();
        waves = Create("Waves")->AddComponent<QV_WaveManager>();
        SceneObject* canvas = Create("HUD");
        canvas->AddComponent<Canvas>();
        hud = canvas->AddComponent<QV_UIManager>();
        // Authored hidden: the HUD opens the entrance itself before its first frame.
        auto panel = [&](const char* name) {
            SceneObject* p = Create(name, canvas);
            p->SetActive(false);
            return p;
        };
        hud->entrance = panel("Entrance");
        hud->gamePlay = panel("GamePlay");
        hud->gameOver = panel("GameOver");
        hud->waveOver = panel("WaveOver");
        hud->options = panel("Options");
        auto label = [&](SceneObject* parent, const char* name) { return Create(name, parent)->AddComponent<Text>(); };
        hud->waveTexts = {label(hud->gamePlay, "Wave"), label(hud->entrance, "Wave")};
        // Index 0 of the three result lists lies on the wave-over panel and index 1 on the
        // game-over panel. The success tests read index 0 and the failure test reads index 1, so
        // keep this order.
        hud->killedZombiesTexts = {label(hud->waveOver, "Killed"), label(hud->gameOver, "Killed")};
        hud->earnedCoinsTexts = {label(hud->waveOver, "Coins"), label(hud->gameOver, "Coins")};
        hud->earnedWaveCoinsTexts = {label(hud->waveOver, "Bonus"), label(hud->gameOver, "Bonus")};
        hud->currentCoinsTexts = {label(hud->gamePlay, "Score")};
        for (int i = 0; i < 4; ++i) {
            // Each bar gets its own label as a child, because LabelOf finds the text by searching
            // below the slider's object.
            SceneObject* bar = Create(("Enemy" + std::to_string(i)).c_str(), hud->gamePlay);
            hud->enemySliders.push_back(bar->AddComponent<Slider>());
            label(bar, "Label");
        }
        hud->hpSlider = Create("HP", hud->gamePlay)->AddComponent<Slider>();
        hud->armorSlider = Create("Armor", hud->gamePlay)->AddComponent<Slider>();
        hud->countDown = panel("CountDown");
        hud->nextWaveButton = Create("Next", hud->waveOver);
        // The HUD subscribes and labels the wave when enabled: refresh it now that it is wired.
        hud->SetEnabled(false);
        hud->SetEnabled(true);
        Frame();
    }
    // Names of the active panels, joined by a space in the fixed order of the list below, whatever
    // order they were opened in. Options over the play panel gives "GamePlay Options"; with no
    // panel active the result is empty.
    std::string Visible() const {
        std::string out;
        for (SceneObject* p :
             {hud->entrance.get(), hud->gamePlay.get(), hud->gameOver.get(), hud->waveOver.get(), hud->options.get()})
            if (p->activeSelf()) out += (out.empty() ? "" : " ") + p->name;
        return out;
    }
    Text* LabelOf(int bar) { return hud->enemySliders[bar]->gameObject().GetComponentInChildren<Text>(true); }
    // The tally has to be in place before the event is raised. The event carries null here, so the
    // HUD can only learn the enemy types and amounts from the wave manager's data.
    void SpawnWave(std::vector<QV_EnemyData> tally) {
        waves->data = std::move(tally);
        QV_WaveManager::OnEnemySpawned.Raise(nullptr);
    }
    QV_GamePlayManager* gm = nullptr;
    QV_WaveManager* waves = nullptr;
    QV_UIManager* hud = nullptr;
};

TEST_F(UIManagerTest, OpensOnTheEntranceWithTheWaveNumber) {
    EXPECT_EQ(Visible(), "Entrance");
    for (const Ref<Text>& t : hud->waveTexts) EXPECT_EQ(t->text, "Wave 3");
}

TEST_F(UIManagerTest, StartShowsTheGamePlayPanelAndTheCountdownAndStartsTheGame) {
    hud->StartGame();
    EXPECT_EQ(Visible(), "GamePlay");
    EXPECT_TRUE(hud->countDown->activeSelf());
    EXPECT_TRUE(log.Contains("Started Count Down"));
}

TEST_F(UIManagerTest, CarBarsTakeTheirMaximaOnceAndFollowTheCar) {
    QV_PlayerManager* car = gm->playerVehicle.get();
    // CarA gives the maxima 60 and 40. They stay fixed while hp moves: 60 - 15.5 leaves 44.5 in
    // the bar, and an hp of 80 is held at 60.
    EXPECT_EQ(hud->hpSlider->maxValue(), 60);  // CarA
    EXPECT_EQ(hud->armorSlider->maxValue(), 40);
    car->ChangeHP(-15.5f);
    car->armor = 12;
    Frame();
    EXPECT_FLOAT_EQ(hud->hpSlider->value(), 44.5f);
    EXPECT_FLOAT_EQ(hud->armorSlider->value(), 12);
    car->hp = 80;  // above the maximum: the bar is full
    Frame();
    EXPECT_FLOAT_EQ(hud->hpSlider->value(), 60);
}

TEST_F(UIManagerTest, ASpawnedWaveShowsOneFullBarPerEnemyType) {
    hud->StartGame();
    SpawnWave({{"Walker", 3}, {"Runner", 2}});
    // Two types in the tally light bars 0 and 1; the spare bars 2 and 3 must be off.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(hud->enemySliders[i]->gameObject().activeSelf(), i < 2) << i;
    EXPECT_EQ(hud->enemySliders[0]->maxValue(), 3);
    EXPECT_EQ(hud->enemySliders[0]->value(), 3);
    EXPECT_EQ(hud->enemySliders[1]->value(), 2);
    EXPECT_EQ(LabelOf(0)->text, "Walker: 3");
    EXPECT_EQ(LabelOf(1)->text, "Runner: 2");
}

TEST_F(UIManagerTest, KillsLowerTheBarsAndShowTheRunningScore) {
    hud->StartGame();
    SpawnWave({{"Walker", 3}, {"Runner", 2}, {"Brute", 0}});
    // A kill is imitated by lowering the amount in the tally before the event. The bar's value
    // follows to 2, but its maximum stays at the 3 taken when the wave spawned, so the bar shows
    // the share still alive.
    waves->data[0].enemyAmount = 2;
    waves->score = 10;
    waves->killedEnemies = 1;
    QV_WaveManager::OnEnemyKilled.Raise(nullptr);
    EXPECT_EQ(hud->enemySliders[0]->value(), 2);
    EXPECT_EQ(hud->enemySliders[0]->maxValue(), 3);
    EXPECT_EQ(LabelOf(0)->text, "Walker: 2");
    EXPECT_EQ(LabelOf(1)->text, "Runner: 2");
    EXPECT_EQ(LabelOf(2)->text, "Brute: 0");  // a type with no enemies still has its bar
    EXPECT_TRUE(hud->enemySliders[2]->gameObject().activeSelf());
    EXPECT_EQ(hud->enemySliders[2]->value(), 0);
    EXPECT_EQ(hud->currentCoinsTexts[0]->text, "10");
}

TEST_F(UIManagerTest, SuccessOpensTheWaveOverPanelWithKillsScoreAndBonus) {
    hud->StartGame();
    waves->killedEnemies = 7;
    // The earned coins come from the car's score and the kills from the wave manager, so both are
    // set before the finish fills the labels.
    gm->playerVehicle->currentScore = 85;
    gm->FinishGame(true);
    EXPECT_EQ(Visible(), "WaveOver");
    EXPECT_EQ(hud->killedZombiesTexts[0]->text, "7");
    EXPECT_EQ(hud->earnedCoinsTexts[0]->text, "85");
    EXPECT_EQ(hud->earnedWaveCoinsTexts[0]->text, "300");
    // Finishing index 2 moves the stored latest wave on to 3. Had the label been refreshed from
    // that index it would read "Wave 4".
    EXPECT_EQ(QV_API::GetLatestWave(), 3);
    EXPECT_EQ(hud->waveTexts[0]->text, "Wave 3");  // still the wave just played
    EXPECT_TRUE(hud->nextWaveButton->activeSelf());
}

TEST_F(UIManagerTest, FailureOpensTheGameOverPanelWithNoBonus) {
    hud->StartGame();
    gm->playerVehicle->currentScore = 12.7f;
    // 100 damage is more than CarA's 60 hp, so the death itself ends the run as a failure without
    // a call to FinishGame. The score of 12.7 is cut to 12 on the label.
    gm->playerVehicle->ChangeHP(-100);
    EXPECT_EQ(Visible(), "GameOver");
    EXPECT_EQ(hud->earnedCoinsTexts[1]->text, "12");
    EXPECT_EQ(hud->earnedWaveCoinsTexts[1]->text, "0");
    EXPECT_EQ(hud->killedZombiesTexts[1]->text, "0");
}

TEST_F(UIManagerTest, ADeathAfterTheWinLeavesTheWaveOverPanelAlone) {
    hud->StartGame();
    gm->playerVehicle->currentScore = 85;
    // The win must come first: the death that follows may neither swap the panel nor replace the
    // 300 bonus with the 0 of a failure.
    gm->FinishGame(true);
    gm->playerVehicle->ChangeHP(-100);  // a prop hit while the released car coasts
    EXPECT_EQ(Visible(), "WaveOver");
    EXPECT_EQ(hud->earnedWaveCoinsTexts[0]->text, "300");
}

TEST_F(UIManagerTest, AfterTheLastWaveTheNextWaveButtonIsHidden) {
    // These values replace the ones from SetUp after the HUD is already enabled, so the button's
    // state has to follow from the wave stored now. With five waves index 4 is the last, and
    // nothing comes after it.
    PrefStore::Of(*engine).SetInt("NextWaveIndex", 4);  // five waves: this run plays the last
    PrefStore::Of(*engine).SetInt("SelectedWaveIndex", 4);
    hud->StartGame();
    gm->FinishGame(true);
    EXPECT_EQ(Visible(), "WaveOver");
    EXPECT_FALSE(hud->nextWaveButton->activeSelf());
}

TEST_F(UIManagerTest, PauseButtonTogglesTheOptionsPanelAndTheGameTogether) {
    hud->StartGame();
    // One call serves both directions: the first opens the options over the play panel and stops
    // game time, the second closes them and sets the scale back to 1.
    hud->PauseGame();
    EXPECT_EQ(Visible(), "GamePlay Options");
    EXPECT_EQ(engine->timeState().timeScale, 0);
    EXPECT_TRUE(log.Contains("Paused Game True"));
    hud->PauseGame();
    EXPECT_EQ(Visible(), "GamePlay");
    EXPECT_EQ(engine->timeState().timeScale, 1);
    EXPECT_TRUE(log.Contains("Paused Game False"));
}

TEST_F(UIManagerTest, OpeningAPanelThatIsAlreadyVisibleChangesNothing) {
    // Options is switched on directly, not through OpenMenu, to have a second panel that a real
    // switch would close. Asking for the visible entrance must leave it open; asking for the
    // wave-over panel closes both.
    hud->options->SetActive(true);
    hud->OpenMenu(hud->entrance.get());
    EXPECT_EQ(Visible(), "Entrance Options");
    hud->OpenMenu(hud->waveOver.get());
    EXPECT_EQ(Visible(), "WaveOver");
}

TEST_F(UIManagerTest, ButtonsReachTheFlowController) {
    // Restarting needs a loaded scene to load again. The load comes before the new HUD and
    // controller are made, so the test works with h and leaves the fixture's own pointers alone.
    SceneManager::Of(*engine).LoadSceneNow("Level");
    SceneObject* o = Create("HUD");
    auto* h = o->AddComponent<QV_UIManager>();
    AddGamePlay();
    Frame();
    h->RestartGame();
    Frame();
    EXPECT_TRUE(log.Contains("Restarting Game"));
    // The HUD was added at run time and is not part of the level's content, so its absence after
    // the frame proves that the scene was loaded anew.
    EXPECT_EQ(scene().Find("HUD"), nullptr);
}

}  // namespace
}  // namespace cw
