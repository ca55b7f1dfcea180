// The run's flow through the shipped levels, with their real wave spawners and HUDs.
#include <gtest/gtest.h>

#include "game/data/QV_API.h"
#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/enemies/QV_WaveManager.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Carries a run across the border between two shipped levels and checks that the following level
// opens on its own first wave. The fixture starts the engine on the real content. The test stores
// the wave index in Prefs before it loads the scene, wins the run through the game play manager,
// asks for the next game and reads the outcome from the new scene's objects.
class ShippedLevelFlowTest : public test::EngineTest {
protected:
    void SetUp() override {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
    }
};

TEST_F(ShippedLevelFlowTest, NextAfterTheLastWaveOfALevelLoadsTheFollowingLevel) {
    const std::vector<QV_Waves::Wave>& waves = QV_Waves::Instance()->wave;
    ASSERT_GT(waves.size(), 8u);
    ASSERT_NE(waves[7].sceneName, waves[8].sceneName) << "wave 8 is the first level's last";
    // Indices count from zero while the HUD counts from one: index 7 is wave 8, and index 8 reads
    // "Wave 9".
    Prefs::SetInt("NextWaveIndex", 7);
    Prefs::SetInt("SelectedWaveIndex", 7);
    ASSERT_TRUE(engine->scenes().LoadSceneNow(waves[7].sceneName)) << engine->scenes().lastError();
    Frame();
    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(QV_WaveManager::Instance()->currentWave(), 7);
    gm->FinishGame(true);
    gm->NextGame();
    Frame();
    EXPECT_EQ(engine->scenes().ActiveSceneName(), waves[8].sceneName);
    ASSERT_NE(QV_WaveManager::Instance(), nullptr);
    EXPECT_EQ(QV_WaveManager::Instance()->currentWave(), 8);
    QV_UIManager* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    ASSERT_FALSE(hud->waveTexts.empty());
    EXPECT_EQ(hud->waveTexts[0]->text, "Wave 9");
}

}  // namespace
}  // namespace cw
