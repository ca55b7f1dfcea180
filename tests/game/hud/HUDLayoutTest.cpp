// The shipped HUD in a shipped level through a whole run, on wide, 4:3, long and upright phone
// screens: entrance, countdown, driving with touch controls, pause, success and failure.
#include <gtest/gtest.h>

#include <string>

#include "game/data/QV_Settings.h"
#include "game/data/QV_Waves.h"
#include "game/gameplay/QV_GamePlayManager.h"
#include "game/gameplay/QV_PlayerManager.h"
#include "game/hud/QV_UIManager.h"
#include "platform/core/Frustum.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/EngineFixture.h"
#include "support/LayoutCheck.h"

namespace cw {
namespace {

// Plays the shipped level at four screen sizes and checks the layout of the panel that each state
// of the run should show. LoadLevel loads the scene and fetches its HUD and manager, the test
// drives them from state to state, and Expect examines the panel at each stop. A won run comes
// first; the level is then loaded again for a lost one, so each state is reached through the
// game's own calls.
struct Screen {
    const char* name;
    int w, h;
};
void PrintTo(const Screen& s, std::ostream* os) { *os << s.w << "x" << s.h; }
const Screen kScreens[] = {
    {"Wide16x9", 1280, 720}, {"Classic4x3", 1024, 768}, {"Long19_5x9", 2340, 1080}, {"Upright9x19_5", 720, 1560}};

class HUDLayoutTest : public test::EngineTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        QV_Settings::instance = nullptr;
        QV_Waves::instance = nullptr;
        StartEngine(CRASHWAVE_CONTENT_DIR);
        engine->SetScreenSize(GetParam().w, GetParam().h);
        touch.forced = true;
    }
    void LoadLevel() {
        ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland")) << SceneManager::Of(*engine).lastError();
        Frame();
        hud = scene().FindFirstObjectOfType<QV_UIManager>();
        gm = QV_GamePlayManager::Instance();
        ASSERT_NE(hud, nullptr);
        ASSERT_NE(gm, nullptr);
    }
    // The panel must be active before its layout is checked, or a hidden one could pass with
    // nothing on show. The touch controls join the check only for the driving state; elsewhere
    // LayoutCheck gets a null pointer for them.
    void Expect(const char* state, SceneObject* panel, bool withTouch = false) {
        SCOPED_TRACE(state);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->activeInHierarchy());
        engine->BeforeDraw({});  // what a renderer does before it reads the scene
        test::LayoutCheck check{GetParam().w, GetParam().h, panel, withTouch ? &touch : nullptr};
        const auto faults = check.Faults(*engine);
        EXPECT_TRUE(faults.empty()) << state << ":" << test::Lines(faults);
    }
    // Every enemy bar shown with the longest type name of the catalogue and a two-digit count.
    void FillEnemyBars() {
        std::string longest;
        // The longest name is taken from the wave data, so the check follows the catalogue when
        // units are added. Among names of equal length the first one stays.
        for (const QV_Waves::Wave& w : QV_Waves::Instance()->wave)
            for (const QV_WaveUnit& u : w.waveUnit)
                if (u.name.size() > longest.size()) longest = u.name;
        for (const Ref<Slider>& s : hud->enemySliders) {
            s->gameObject().SetActive(true);
            // The text is written after the bar is activated and directly into the component, so
            // the bars are full whatever the current wave contains.
            s->gameObject().GetComponentInChildren<Text>(true)->text = longest + ": 40";
        }
    }
    TouchControls touch;
    QV_UIManager* hud = nullptr;
    QV_GamePlayManager* gm = nullptr;
};

TEST_P(HUDLayoutTest, EveryPanelOfARunFitsTheScreen) {
    LoadLevel();
    Expect("entrance", hud->entrance.get());

    hud->StartGame();
    RunSeconds(0.5f);
    Expect("countdown, early", hud->gamePlay.get());
    // The times add up from StartGame: 0.5 s for the early look, 2.9 s for this one, and 4.4 s
    // before the driving state is checked.
    RunSeconds(2.4f);
    Expect("countdown, late", hud->gamePlay.get());

    RunSeconds(1.5f);
    FillEnemyBars();
    gm->playerVehicle->currentScore = 98765;
    Frame();
    Expect("driving with touch controls", hud->gamePlay.get(), true);

    hud->PauseGame();
    Frame();
    Expect("paused", hud->options.get());
    // The same call that paused the game resumes it, so the run is going again before it is
    // finished.
    hud->PauseGame();

    gm->FinishGame(true);
    Frame();
    Expect("wave cleared", hud->waveOver.get());

    // The first run is over, so failure needs a fresh one. Loading again also replaces hud and gm,
    // which pointed into the previous scene.
    LoadLevel();
    hud->StartGame();
    RunSeconds(3.5f);
    gm->playerVehicle->currentScore = 98765;
    gm->playerVehicle->ChangeHP(-1000);
    Frame();
    Expect("game over", hud->gameOver.get());
}

INSTANTIATE_TEST_SUITE_P(Screens, HUDLayoutTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cw
