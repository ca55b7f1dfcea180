// The browser's device layer, in place of SDLInput: keyboard, mouse, touch and gamepads of the
// page, and the canvas following the page's size (resizes, rotation). Events arrive between
// frames from the page's event callbacks; Poll hands them to cw::Input once per frame, before the
// engine's frame, with the same names SDLInput gives (keys by their place, SDL's scancode names in lower case,
// gamepads by SDL's game-controller names, "triggers", buttons also as axes of 0 or 1). A key's
// label is learnt from what it types, and from the page's layout map where the browser has one.
// The mouse's cursor hides over the canvas while keys or a gamepad are played with.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/input/TouchControls.h"

namespace cw {

class Input;

class BrowserInput {
public:
    static constexpr const char* kCanvas = "#canvas";

    // Listens to the page's events; nothing, with the reason, when the page cannot deliver them.
    static std::unique_ptr<BrowserInput> Create(std::string& error);
    ~BrowserInput();
    BrowserInput(const BrowserInput&) = delete;
    BrowserInput& operator=(const BrowserInput&) = delete;

    // Hands the events since the last call to `input`, for a screen of screenWidth x screenHeight
    // pixels (updated when the canvas changes size), and plays the rumble `input` was asked for
    // on the gamepads. Always true: a page has no close to ask for.
    bool Poll(Input& input, int& screenWidth, int& screenHeight);
    TouchControls& touchControls() { return touch_; }

    // Device pixels per CSS pixel, at most 2 (a phone's 3x costs more than it shows).
    static float PixelRatio();
    // Sizes the canvas's drawable to its CSS size in device pixels; true when that changed it.
    static bool FitCanvas();

    struct Event {
        enum class Kind { Key, FingerDown, FingerMove, FingerUp, Mouse, Blur } kind;
        std::string key;
        bool down = false;
        std::int64_t id = 0;
        float x = 0, y = 0;  // CSS pixels from the canvas's top left
        std::string label = {};  // a key's: what the layout prints on it, when it typed that
    };
    void Push(Event e) { queue_.push_back(std::move(e)); }

private:
    BrowserInput() = default;
    void Handle(const Event& e, Input& input, float scale, int width, int height);
    void PollGamepads(Input& input);
    void ReleaseAll(Input& input);
    void ShowCursor(bool shown);

    std::vector<Event> queue_;
    TouchControls touch_;
    std::set<std::string> keysDown_;
    std::map<std::int64_t, Vec2> fingers_;
    std::int64_t pointerFinger_ = -1;
    std::map<std::string, float> gamepad_;  // the controller values last given to Input
    int pads_ = 0;                           // standard gamepads connected then
    bool cursorShown_ = true;
};

}  // namespace cw
