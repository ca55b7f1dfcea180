// The SDL device layer against the project's bindings: events pushed onto SDL's queue come out
// as virtual buttons, axes and the pointer.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/SDLInput.h"
#include "support/EngineFixture.h"

namespace cw {
namespace {

class SDLInputTest : public test::EngineTest {
protected:
    void SetUp() override {
        StartEngine(CRASHWAVE_CONTENT_DIR);
        engine->SetScreenSize(1000, 500);
        std::string error;
        devices = SDLInput::Create(error);
        ASSERT_NE(devices, nullptr) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        devices.reset();
        EngineTest::TearDown();
    }
    // Pumps the queue into Input as the game's loop does (a close asks the engine to quit).
    void Poll() {
        int w = engine->screenWidth(), h = engine->screenHeight();
        if (!devices->Poll(Input::Of(*engine), w, h)) engine->RequestQuit();
        engine->SetScreenSize(w, h);
    }
    // Polls, then runs a frame so the engine latches it.
    void Step() {
        Poll();
        Frame();
    }
    // The key at `place`, printing `printed` on the player's layout (which the game goes not by).
    static void Key(SDL_Scancode place, bool down, SDL_Keycode printed = SDLK_UNKNOWN) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = place;
        e.key.keysym.sym = printed;
        SDL_PushEvent(&e);
    }
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    Input& in() { return Input::Of(*engine); }
    std::unique_ptr<SDLInput> devices;
};

TEST_F(SDLInputTest, KeysDriveTheBoundButtonsAndAxes) {
    struct Case {
        SDL_Scancode key;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{SDL_SCANCODE_UP, "Vertical", 1}, Case{SDL_SCANCODE_S, "Vertical", -1},
                          Case{SDL_SCANCODE_LEFT, "Horizontal", -1}, Case{SDL_SCANCODE_D, "Horizontal", 1},
                          Case{SDL_SCANCODE_SPACE, "Brake", 1}}) {
        Key(c.key, true);
        Step();
        EXPECT_FLOAT_EQ(in().GetAxis(c.axis), c.value) << SDL_GetScancodeName(c.key);
        Key(c.key, false);
        Step();
        EXPECT_FLOAT_EQ(in().GetAxis(c.axis), 0) << SDL_GetScancodeName(c.key);
    }
    Key(SDL_SCANCODE_ESCAPE, true);
    Step();
    EXPECT_TRUE(in().GetButtonDown("Cancel"));
    Step();
    EXPECT_TRUE(in().GetButton("Cancel"));
    EXPECT_FALSE(in().GetButtonDown("Cancel"));
    Key(SDL_SCANCODE_RETURN, true);
    Step();
    EXPECT_TRUE(in().GetButtonDown("Submit"));
}

// Keys count by their place: on a French keyboard the key printed Z, where W is on others, drives,
// and Q (where A is) steers left; W (where Z is) does nothing.
TEST_F(SDLInputTest, KeysCountByTheirPlaceWhateverTheLayoutPrintsOnThem) {
    struct Case {
        SDL_Scancode place;
        SDL_Keycode printed;
        const char* axis;
        float value;
    };
    for (const Case& c : {Case{SDL_SCANCODE_W, SDLK_z, "Vertical", 1}, Case{SDL_SCANCODE_A, SDLK_q, "Horizontal", -1},
                          Case{SDL_SCANCODE_Z, SDLK_w, "Vertical", 0}}) {
        Key(c.place, true, c.printed);
        Step();
        EXPECT_FLOAT_EQ(in().GetAxis(c.axis), c.value) << SDL_GetKeyName(c.printed);
        Key(c.place, false, c.printed);
        Step();
    }
}

// A key, controller button or click pressed and released between two frames (a quick tap, or a
// test tool's key stroke) is down for one frame, then released: it is never lost.
TEST_F(SDLInputTest, ATapShorterThanAFrameIsDownForOneFrame) {
    Key(SDL_SCANCODE_ESCAPE, true);
    Key(SDL_SCANCODE_ESCAPE, false);
    Step();
    EXPECT_TRUE(in().GetButtonDown("Cancel"));
    Step();
    EXPECT_FALSE(in().GetButton("Cancel"));
    EXPECT_FALSE(in().GetButtonDown("Cancel"));

    SDL_Event e{};
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    SDL_PushEvent(&e);
    e.type = SDL_CONTROLLERBUTTONUP;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(in().GetButtonDown("Submit"));
    Step();
    EXPECT_FALSE(in().GetButton("Submit"));

    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Mouse(SDL_MOUSEBUTTONUP, 30, 40);
    Step();
    EXPECT_TRUE(in().pointer().pressed);
    Step();
    EXPECT_TRUE(in().pointer().released);
    EXPECT_FALSE(in().pointer().down);
}

TEST_F(SDLInputTest, ControllerSticksTriggersAndButtons) {
    auto axis = [](SDL_GameControllerAxis a, Sint16 v) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(a);
        e.caxis.value = v;
        SDL_PushEvent(&e);
    };
    auto button = [](SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(b);
        SDL_PushEvent(&e);
    };
    // A stick runs from -32768 to 32767, so the two ends differ in size, yet full left must come
    // out as exactly -1 and a full trigger as 1.
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    button(SDL_CONTROLLER_BUTTON_A, true);
    Step();
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), -1);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 1);
    EXPECT_TRUE(in().GetButtonDown("Submit"));

    axis(SDL_CONTROLLER_AXIS_LEFTX, 2000);  // inside the dead zone
    // The right trigger gets no new event and keeps its full value from the step before, so the
    // left one brings Vertical to 1 - 1 = 0.
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    button(SDL_CONTROLLER_BUTTON_A, false);
    button(SDL_CONTROLLER_BUTTON_B, true);
    button(SDL_CONTROLLER_BUTTON_X, true);
    Step();
    EXPECT_FLOAT_EQ(in().GetAxis("Horizontal"), 0);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 0);  // both triggers cancel out
    EXPECT_FLOAT_EQ(in().GetAxis("Brake"), 1);
    EXPECT_TRUE(in().GetButtonDown("Cancel"));
}

// What the player last pressed or pushed tells which controls to name: a stick resting inside its
// dead zone or a lifted pedal does not take it over from the keyboard. Keys and a pad hide the
// mouse's cursor, which would sit over the road; the mouse brings it back.
TEST_F(SDLInputTest, TheDeviceLastUsedIsKnownAndKeysOrAPadHideTheCursor) {
    using Device = Input::Device;
    auto cursorShown = [] { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; };
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = 2000;
    SDL_PushEvent(&e);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Keyboard);
    EXPECT_TRUE(cursorShown());
    e.caxis.value = 32767;
    SDL_PushEvent(&e);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Controller);
    EXPECT_FALSE(cursorShown());
    Mouse(SDL_MOUSEMOTION, 10, 10);
    Step();
    EXPECT_TRUE(cursorShown());
    Key(SDL_SCANCODE_W, true);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Keyboard);
    EXPECT_FALSE(cursorShown());
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    Mouse(SDL_MOUSEBUTTONUP, 10, 10);
    Step();
    EXPECT_TRUE(cursorShown());

    devices->touchControls().driving = true;
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.4f);  // a tap on the screen, off the controls
    Finger(SDL_FINGERUP, 1, 0.5f, 0.4f);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Touch);
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_W, true);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Keyboard);
    const DrawRect gas = TouchControls::RectOf(TouchControls::Control::Gas, 1000, 500);
    Finger(SDL_FINGERDOWN, 2, (gas.x + gas.width / 2) / 1000, (gas.y + gas.height / 2) / 500);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Touch) << "the pedal's axis is not a controller's";
    Finger(SDL_FINGERUP, 2, 0, 0);
    Key(SDL_SCANCODE_W, false);
    Step();
    EXPECT_EQ(in().lastDevice(), Device::Touch) << "letting go uses nothing";
}

TEST_F(SDLInputTest, LosingTheFocusReleasesTheKeysAndIsSeenForOneFrame) {
    Key(SDL_SCANCODE_W, true);
    Step();
    ASSERT_GT(in().GetAxis("Vertical"), 0);
    EXPECT_FALSE(in().focusLost());
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
    Step();
    EXPECT_TRUE(in().focusLost());
    EXPECT_EQ(in().GetAxis("Vertical"), 0) << "the key-up never comes while away";
    Step();
    EXPECT_FALSE(in().focusLost());
}

// A rumble asked for reaches every open controller's motors once, at the strongest of the
// frame's requests; nothing is left over for the next frame.
TEST_F(SDLInputTest, RumbleRequestsReachTheControllersMotors) {
    struct Motors {
        int calls = 0;
        Uint16 low = 0, high = 0;
    } motors;
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.userdata = &motors;
    desc.Rumble = [](void* user, Uint16 low, Uint16 high) {
        auto* m = static_cast<Motors*>(user);
        ++m->calls;
        m->low = low;
        m->high = high;
        return 0;
    };
    const int device = SDL_JoystickAttachVirtualEx(&desc);
    if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    Step();  // the controller is opened

    in().RequestRumble(0.25f, 0.5f, 0.2f);
    in().RequestRumble(1, 0.1f, 0.1f);
    Step();
    EXPECT_EQ(motors.calls, 1);
    EXPECT_EQ(motors.low, 65535);
    EXPECT_EQ(motors.high, 32767);
    EXPECT_EQ(in().pendingRumble().seconds, 0);
    Step();
    EXPECT_EQ(motors.calls, 1) << "a request is played once";
    SDL_JoystickDetachVirtual(device);
    Step();
}

// The pad pressed last says what the prompts call its buttons: a PlayStation pad's "a" is a cross.
TEST_F(SDLInputTest, ThePadPressedLastNamesItsButtons) {
    struct Pad {
        Uint16 vendor, product;
        ControllerKind kind;
        const char* label;  // of "a"
    };
    const Pad pads[] = {
        {0x054c, 0x09cc, ControllerKind::PlayStation, "\u2715"},  // DualShock 4
        {0x057e, 0x2009, ControllerKind::Nintendo, "A"},         // Switch Pro
        {0x045e, 0x02ea, ControllerKind::Xbox, "A"},             // Xbox One
    };
    std::vector<int> devices;
    for (const Pad& p : pads) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.vendor_id = p.vendor;
        desc.product_id = p.product;
        const int device = SDL_JoystickAttachVirtualEx(&desc);
        if (device < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        devices.push_back(device);
    }
    Step();  // the controllers are opened
    for (size_t i : {0, 1, 2, 0}) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = SDL_JoystickGetDeviceInstanceID(devices[i]);
        e.cbutton.button = SDL_CONTROLLER_BUTTON_A;
        SDL_PushEvent(&e);
        e.type = SDL_CONTROLLERBUTTONUP;
        SDL_PushEvent(&e);
        Step();
        EXPECT_EQ(in().controllerKind(), pads[i].kind) << i;
        EXPECT_EQ(in().LabelKeys("{pad:a}"), pads[i].label) << i;
    }
    for (auto it = devices.rbegin(); it != devices.rend(); ++it) SDL_JoystickDetachVirtual(*it);
    Step();
}

// Unplugging the controller the player drives with is seen for one frame; a keyboard player's
// idle pad going is not.
TEST_F(SDLInputTest, ThePlayersControllerGoingIsSeenForOneFrame) {
    for (const auto& [device, seen] : {std::pair{Input::Device::Controller, true}, std::pair{Input::Device::Keyboard, false}}) {
        const int joystick = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                       SDL_CONTROLLER_BUTTON_MAX, 0);
        if (joystick < 0) GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
        Step();  // the controller is opened
        in().NoteDevice(device);
        SDL_JoystickDetachVirtual(joystick);
        Step();
        EXPECT_EQ(in().controllerLost(), seen);
        Step();
        EXPECT_FALSE(in().controllerLost());
    }
}

TEST_F(SDLInputTest, FirstFingerOffTheControlsIsThePointerAndPedalsDrive) {
    devices->touchControls().driving = true;
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.4f);
    Step();
    EXPECT_TRUE(in().pointer().pressed);
    EXPECT_FLOAT_EQ(in().pointer().position.x, 500);
    EXPECT_FLOAT_EQ(in().pointer().position.y, 200);
    EXPECT_TRUE(devices->touchControls().visible());  // a touch shows the controls

    // The middle of the pedal is found in pixels and divided by the screen size, because finger
    // events carry fractions.
    const DrawRect gas = TouchControls::RectOf(TouchControls::Control::Gas, 1000, 500);
    Finger(SDL_FINGERDOWN, 2, (gas.x + gas.width / 2) / 1000, (gas.y + gas.height / 2) / 500);
    // The pointer finger lifts in the same poll in which the pedal finger lands; the second finger
    // must not take over the pointer.
    Finger(SDL_FINGERUP, 1, 0.5f, 0.4f);
    Step();
    EXPECT_TRUE(in().pointer().released);
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 1);
    EXPECT_FALSE(in().pointer().down);  // the pedal finger is not a pointer

    // The position is nowhere near the pedal: a lifted finger is matched by its id.
    Finger(SDL_FINGERUP, 2, 0, 0);
    Step();
    EXPECT_FLOAT_EQ(in().GetAxis("Vertical"), 0);
}

TEST_F(SDLInputTest, MouseIsThePointerAndAWindowCloseQuits) {
    Mouse(SDL_MOUSEBUTTONDOWN, 30, 40);
    Step();
    EXPECT_TRUE(in().pointer().pressed);
    EXPECT_EQ(in().pointer().position, Vec2(30, 40));

    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    // Poll alone, without a frame: the request must already stand when the queue has been read.
    Poll();
    EXPECT_TRUE(engine->quitRequested());
}

}  // namespace
}  // namespace cw
