// The game's window (SDL2): resizable, with an OpenGL drawable. SDL types stay in Window.cpp;
// the raw handle is only for the GL context and the input layer. In a browser it is the page's
// canvas (BrowserWindow.cpp).
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace cw {

class SDLLibrary;

class Window {
public:
    // Nothing, with SDL's reason in `error`, when there is no display or no GL window.
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* handle() const { return window_; }
    // Pixels of the GL drawable (larger than the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // Window points to drawable pixels, for mouse positions.
    float pixelScale() const;
    // Fullscreen at the desktop's resolution, or back to the window; false when that is refused.
    // A page asks the browser, which gives it only soon after a click or a touch, and later.
    bool SetFullscreen(bool on);
    bool fullscreen() const;
    bool CanFullscreen() const;

private:
    Window() = default;
    std::shared_ptr<const SDLLibrary> sdl_;
    SDL_Window* window_ = nullptr;
};

}  // namespace cw
