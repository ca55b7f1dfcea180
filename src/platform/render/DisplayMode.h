// Whether the game's window fills the screen, as the game's menus show it and ask to change it.
// The executable that owns a window (or a browser's page) tells whether it can switch and which
// way it is; a switch asked for is its to make, after the frame. Where nothing can switch (a
// headless run), requests are let go.
#pragma once

#include <optional>

#include "platform/core/Engine.h"

namespace cw {

class DisplayMode : public EngineSystem {
public:
    static DisplayMode& Of(Engine& engine) { return engine.Require<DisplayMode>(); }

    bool switchable() const { return switchable_; }
    bool fullscreen() const { return fullscreen_; }
    // The last request of a frame wins.
    void RequestFullscreen(bool on) {
        if (switchable_) request_ = on;
    }
    void ToggleFullscreen() { RequestFullscreen(!request_.value_or(fullscreen_)); }

    // ---- for the window's owner ----
    void SetState(bool switchable, bool fullscreen) {
        switchable_ = switchable;
        fullscreen_ = fullscreen;
        if (!switchable) request_.reset();
    }
    std::optional<bool> TakeRequest() {
        std::optional<bool> r = request_;
        request_.reset();
        return r;
    }

private:
    bool switchable_ = false, fullscreen_ = false;
    std::optional<bool> request_;
};

}  // namespace cw
