// A game controller plays the shipped level through SDL's virtual joystick, the same path a
// real pad takes (SDL's game-controller mapping, then SDLInput, then the project's bindings):
// Start starts the wave, the right trigger drives, Back pauses and resumes; the pad's arrows, A
// and B work the garage and the pause menu, and the shoulders change the car on show.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "game/gameplay/QV_GamePlayManager.h"
#include "game/hud/QV_UIManager.h"
#include "game/menu/QV_MainMenuManager.h"
#include "platform/content/Instantiate.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/SDLInput.h"
#include "platform/prefs/PrefStore.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/Vehicles.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

// Plays the shipped level and the main menu with an SDL virtual pad and checks what the player
// would notice: open panels, the selected widget, the time scale, the car's position. A button or
// axis set on the pad reaches the game only through Step, which polls SDLInput into the engine's
// Input and then runs a frame. Both tests create the SDLInput first and then attach and open the
// pad. The fixture holds these between calls, and TearDown releases them before the engine's own
// teardown.
class ControllerPlayTest : public test::EngineTest {
protected:
    // Also runs after a skip or a failed ASSERT, so each handle may still be unset. The pad is
    // closed before its device is detached, and both go before the SDLInput.
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        devices.reset();
        EngineTest::TearDown();
    }
    // What the game's loop does each frame: poll the devices, then run the frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            int w = engine->screenWidth(), h = engine->screenHeight();
            devices->Poll(Input::Of(*engine), w, h);
            Frame();
        }
    }
    // One frame with the button down, one with it up. Without the second Step, two presses of the
    // same button in a row would never be polled as released in between and would look like one
    // long hold.
    void Press(SDL_GameControllerButton b) {
        SDL_JoystickSetVirtualButton(pad, b, 1);
        Step();
        SDL_JoystickSetVirtualButton(pad, b, 0);
        Step();
    }
    // The devices, and a virtual pad plugged in; false when SDL offers no virtual joystick.
    bool Connect() {
        std::string error;
        devices = SDLInput::Create(error);
        // ASSERT needs a function returning void, so a bool function records the failure with
        // EXPECT and then returns by hand.
        EXPECT_NE(devices, nullptr) << error;
        if (!devices) return false;
        // One axis and one button for each value of SDL's controller enums, so those values serve
        // directly as indexes. There are no hats, as the D-pad is among the buttons.
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        // A refused attach returns false without recording a failure, so the caller can skip the
        // test instead.
        if (device < 0) return false;
        pad = SDL_JoystickOpen(device);
        EXPECT_NE(pad, nullptr) << SDL_GetError();
        return pad != nullptr;
    }
    std::string Selected() {
        Selectable* s = UISystem::Of(*engine).navigation().selected();
        return s ? s->gameObject().Path() : "(none)";
    }
    std::unique_ptr<SDLInput> devices;
    // SDL's device index, for which 0 is valid; -1 means nothing is attached.
    int device = -1;
    SDL_Joystick* pad = nullptr;
};

TEST_F(ControllerPlayTest, StartDrivesAndPausesThroughTheVirtualPad) {
    StartEngine(CRASHWAVE_CONTENT_DIR);
    // The pointer is static and would carry over from an earlier test in the same process.
    QV_GamePlayManager::instance = nullptr;
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("Farmland")) << SceneManager::Of(*engine).lastError();
    std::string error;
    devices = SDLInput::Create(error);
    ASSERT_NE(devices, nullptr) << error;
    device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Step(10);  // the pad is connected; the car spawns
    auto* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    // Start has two uses, so the entrance must be open for the next press to mean starting the
    // wave.
    ASSERT_TRUE(hud->entrance && hud->entrance->activeSelf());

    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(hud->gamePlay->activeSelf()) << "Start starts the wave";
    Step(300);  // the countdown
    VehicleController* car = ActivePlayerVehicle(*engine);
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->canControl);

    const Vec3 before = car->transform().position();
    // Both values are ends of SDL's signed 16-bit axis range: trigger fully in, stick hard left.
    // The check takes the straight-line distance, so the direction of the turn does not matter.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -32768);
    Step(90);
    EXPECT_GT(glm::length(car->transform().position() - before), 3.0f) << "the trigger drives";
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);

    Press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_EQ(engine->timeState().timeScale, 0) << "Back pauses";
    EXPECT_TRUE(hud->options->activeSelf());
    const Vec3 paused = car->transform().position();
    Step(30);
    // An exact comparison: with the time scale at 0, thirty more frames may not move the car at
    // all.
    EXPECT_EQ(car->transform().position(), paused);
    Press(SDL_CONTROLLER_BUTTON_BACK);
    EXPECT_GT(engine->timeState().timeScale, 0) << "and resumes";
    EXPECT_FALSE(hud->options->activeSelf());

    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(engine->timeState().timeScale, 0) << "Start pauses too";
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_GT(engine->timeState().timeScale, 0) << "and resumes";
}

TEST_F(ControllerPlayTest, ThePadsArrowsAndAWorkTheGarageAndThePauseMenu) {
    StartEngine(CRASHWAVE_CONTENT_DIR);
    QV_GamePlayManager::instance = nullptr;
    ASSERT_TRUE(SceneManager::Of(*engine).LoadSceneNow("MainMenu")) << SceneManager::Of(*engine).lastError();
    if (!Connect()) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    Step(10);

    auto* prompts = FindObjectByPath(scene(), "UI/Garage/Prompts");
    ASSERT_NE(prompts, nullptr);
    EXPECT_EQ(prompts->GetComponent<Text>()->text.find("LB RB"), std::string::npos) << "no pad used yet";
    // This first push does two things: it makes the pad the device in use, which changes the
    // prompts, and it places the selection without moving on from there.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Selected(), "UI/Garage/NextWave") << "the first push starts on the play button";
    EXPECT_NE(prompts->GetComponent<Text>()->text.find("B  back"), std::string::npos);
    auto* garage = scene().FindFirstObjectOfType<QV_MainMenuManager>();
    ASSERT_NE(garage, nullptr);
    Press(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    EXPECT_EQ(garage->selectedPlayerVehicleIndex, 1) << "RB shows the next car";
    Step(30);  // a button a refresh shows takes presses after a moment
    EXPECT_EQ(Selected(), "UI/Garage/Buy") << "the buy button stands where the play button was";
    Press(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
    EXPECT_EQ(garage->selectedPlayerVehicleIndex, 0);
    Step(30);
    EXPECT_EQ(Selected(), "UI/Garage/NextWave");
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Selected(), "UI/Garage/SelectWave");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Selected(), "UI/Waves/Lines/Line0/WaveButton/Select") << "the wave list holds the selection";
    // The list is open, so the selection moves inside it, from the first wave past the locked ones
    // to the close button.
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), "UI/Waves/Close") << "locked waves are passed by";
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(Selected(), "UI/Garage/SelectWave") << "back where the list was opened";
    auto* waves = FindObjectByPath(scene(), "UI/Waves");
    ASSERT_NE(waves, nullptr);
    // Opens the list a second time, to leave it with B instead of the close button; both ways must
    // return the selection to the button that opened it.
    Press(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(waves->activeSelf());
    Press(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(waves->activeSelf()) << "B closes the panel";
    EXPECT_EQ(Selected(), "UI/Garage/SelectWave");
    // Down from the wave button lands on Previous, so reaching play takes a further push to the
    // right.
    Press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Selected(), "UI/Garage/Previous");
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), "UI/Garage/NextWave");
    Press(SDL_CONTROLLER_BUTTON_A);
    // The scene changes some frames after the press. The loop gives it at most 600 frames, and the
    // ASSERT below reports a load that never came.
    for (int i = 0; i < 600 && SceneManager::Of(*engine).ActiveSceneName() == "MainMenu"; ++i) Step();
    ASSERT_EQ(SceneManager::Of(*engine).ActiveSceneName(), "Farmland") << "A on play loads the wave";
    Step(10);

    auto* hud = scene().FindFirstObjectOfType<QV_UIManager>();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(Selected(), "HUD/Entrance/Start") << "still navigating, the player finds the start selected";
    // Here A acts on the selected button, whereas the other test starts the wave with the Start
    // button.
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(hud->gamePlay->activeSelf()) << "the wave starts once, by the selection";
    Step(300);  // the countdown

    Press(SDL_CONTROLLER_BUTTON_BACK);
    ASSERT_TRUE(hud->options->activeSelf());
    EXPECT_EQ(Selected(), "HUD/Options/Resume") << "the pause menu opens with resume selected";
    auto* pausePrompts = FindObjectByPath(scene(), "HUD/Options/Prompts");
    ASSERT_NE(pausePrompts, nullptr);
    EXPECT_NE(pausePrompts->GetComponent<Text>()->text.find("B  resume"), std::string::npos);
    Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    EXPECT_EQ(Selected(), "HUD/Options/Settings/Master");
    // On a slider, left changes the value instead of moving the selection. Two presses must store
    // 0.8; the fallback of 1 makes the check fail if nothing was stored.
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_NEAR(PrefStore::Of(*engine).GetFloat("MasterVolume", 1), 0.8f, 1e-5f) << "left turns the volume down";
    // Up still leaves the slider, so the volume row does not trap the selection.
    Press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    EXPECT_EQ(Selected(), "HUD/Options/Resume");
    Press(SDL_CONTROLLER_BUTTON_A);
    EXPECT_FALSE(hud->options->activeSelf());
    EXPECT_GT(engine->timeState().timeScale, 0) << "resumed";

    // Start, which is also the submit button, pauses; on the selected resume it resumes once.
    Press(SDL_CONTROLLER_BUTTON_START);
    ASSERT_TRUE(hud->options->activeSelf());
    EXPECT_EQ(Selected(), "HUD/Options/Resume");
    // If this press counted both as submit on Resume and as the pause button, the run would resume
    // and pause again at once, and the panel would still be open.
    Press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_FALSE(hud->options->activeSelf());
    EXPECT_GT(engine->timeState().timeScale, 0);
}

}  // namespace
}  // namespace cw
