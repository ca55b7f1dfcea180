// Switching away from the game, or losing the controller played with, pauses a run that is on,
// and leaves everything else as it is.
#include <gtest/gtest.h>

#include "game/hud/QV_UIManager.h"
#include "platform/input/Input.h"
#include "support/ShippedLevelFixture.h"

namespace cw {
namespace {

using QV_AutoPauseTest = test::ShippedLevelTest;

// Reports a lost focus or a lost controller straight to Input, then reads from the options panel
// whether the run paused. The first test takes one run through entrance, countdown, play and
// result panel, losing the focus in each. The second loses a controller in play, once for each
// kind of player.
TEST_F(QV_AutoPauseTest, LosingTheFocusPausesARunOnlyWhileItIsOn) {
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland"));
    Frame(kStep);
    auto* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    auto loseFocus = [&] {
        Input::Of(*engine).NoteFocusLost();
        Frame(kStep);
        Frame(kStep);  // only the frame after the loss sees it
    };
    loseFocus();
    EXPECT_FALSE(hud->options->activeSelf()) << "the entrance waits for the player anyway";

    QV_GamePlayManager* gm = QV_GamePlayManager::Instance();
    hud->StartGame();  // the start button's call
    Run(1);
    loseFocus();
    EXPECT_TRUE(hud->options->activeSelf()) << "in the countdown";
    EXPECT_EQ(engine->timeState().timeScale, 0);
    loseFocus();
    EXPECT_TRUE(hud->options->activeSelf()) << "a second loss does not resume the paused run";

    // The same call pauses and resumes, so it must be made while paused; the ASSERT confirms the
    // run is going again before the next loss.
    hud->PauseGame();  // the player resumes
    ASSERT_GT(engine->timeState().timeScale, 0);
    Run(gm->countDown + 1);
    loseFocus();
    EXPECT_TRUE(hud->options->activeSelf()) << "in play";
    hud->PauseGame();

    // Far more damage than the car can take, which ends the run and brings up the result panel.
    gm->playerVehicle->ChangeHP(-100000);
    Run(1);
    ASSERT_TRUE(hud->gameOver->activeSelf());
    loseFocus();
    EXPECT_FALSE(hud->options->activeSelf()) << "nothing to pause on the result panel";
}

TEST_F(QV_AutoPauseTest, TheControllerPlayedWithGoingPausesTheRun) {
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland"));
    Frame(kStep);
    auto* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    hud->StartGame();
    Run(QV_GamePlayManager::Instance()->countDown + 1);
    // The keyboard case comes first because it must leave the run going. After the controller case
    // the panel is open, and the order reversed would find it so.
    for (const auto& [device, pauses] : {std::pair{Input::Device::Keyboard, false}, std::pair{Input::Device::Controller, true}}) {
        Input::Of(*engine).NoteDevice(device);
        Input::Of(*engine).NoteControllerLost();
        Frame(kStep);
        Frame(kStep);
        EXPECT_EQ(hud->options->activeSelf(), pauses) << (pauses ? "the pad played with" : "a keyboard player's pad");
    }
}

}  // namespace
}  // namespace cw
