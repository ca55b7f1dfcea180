// The SDL2 device layer: keyboard, mouse, game controllers and touch, pumped into cw::Input once
// per frame before the engine's frame runs. Window events (close, resize, focus) are handled here
// too, since SDL delivers them on the same queue.
//
// Names given to Input: keys by their place, SDL's scancode name in lower case ("up", "w",
// "space", "escape", "return"), with the labels the layout prints on them (again when it
// changes); controller buttons and axes by SDL's game-controller names ("a", "start", "leftx",
// "righttrigger"), plus "triggers" (right minus left trigger) and every button also as an axis
// of 0 or 1, so a button can drive an axis binding; Nintendo pads' face buttons by their labels.
// The kind of pad that was pressed or pushed goes to Input for the labels of its buttons. Touch:
// the first finger that is not on a driving control is the pointer. The mouse's cursor hides
// while keys or a pad are played with and shows again when the mouse moves.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/input/ControllerLabels.h"
#include "platform/input/TouchControls.h"

namespace cw {

class Input;
class SDLLibrary;

class SDLInput {
public:
    // Opens SDL's event and game-controller subsystems; nothing, with the reason, when SDL fails.
    static std::unique_ptr<SDLInput> Create(std::string& error);
    ~SDLInput();
    SDLInput(const SDLInput&) = delete;
    SDLInput& operator=(const SDLInput&) = delete;

    // Handles every pending event into `input`, for a screen of screenWidth x screenHeight pixels
    // (updated when the window's drawable changes size), and plays the rumble `input` was asked
    // for on every open controller. False when the window asks to close.
    bool Poll(Input& input, int& screenWidth, int& screenHeight);

    TouchControls& touchControls() { return touch_; }

private:
    SDLInput() = default;
    void ReleaseAll(Input& input);
    void NoteKind(Input& input, std::int32_t controller) const;
    void ShowCursor(bool shown);

    std::shared_ptr<const SDLLibrary> sdl_;
    TouchControls touch_;
    std::set<std::string> keysDown_;
    struct Controller {
        void* pad;  // SDL_GameController
        ControllerKind kind;
    };
    std::map<std::int32_t, Controller> controllers_;  // by instance id
    std::map<std::int64_t, Vec2> fingers_;
    std::int64_t pointerFinger_ = -1;
    bool cursorShown_ = true;
    float leftTrigger_ = 0, rightTrigger_ = 0;
    bool labelled_ = false;
};

}  // namespace cw
