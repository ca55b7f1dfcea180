/*
 * Opens a resizable SDL window with an OpenGL drawable and ties SDL's video subsystem to its
 * lifetime. Create loads the library, starts video, turns down drivers that show nothing, sets the
 * GL attributes and then makes the window. A failure after video has started quits it again, and
 * each failure returns nothing. The finished object takes over the library and the window, and its
 * size and fullscreen queries ask SDL afresh on each call.
 */
#include "platform/render/Window.h"

#include <cstring>

#include "platform/input/SDLLibrary.h"
#include "platform/render/GLContext.h"

namespace cw {

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height, std::string& error) {
    auto sdl = SDLLibrary::Open(error);
    if (!sdl) return nullptr;
    if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a window: ") + sdl->GetError();
        return nullptr;
    }
    // With no display SDL falls back to a driver whose windows nobody sees: the game would run on
    // unseen, with no way to quit it. Those drivers count only when asked for by name.
    const char* driver = sdl->GetCurrentVideoDriver();
    const char* asked = sdl->GetHint(SDL_HINT_VIDEODRIVER);
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strstr(asked, driver))) {
        error = "cannot open a window: no display found";
        sdl->QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads the GL attributes while it creates the window, so they have to be set before it.
    GLContext::PrepareWindowAttributes(*sdl);
    SDL_Window* w = sdl->CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        error = std::string("cannot open a window: ") + sdl->GetError();
        sdl->QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    sdl->SetWindowMinimumSize(w, 320, 200);
    auto win = std::unique_ptr<Window>(new Window());
    win->sdl_ = std::move(sdl);
    win->window_ = w;
    return win;
}

// The window goes before the subsystem it belongs to; sdl_ is released only after this body, so
// both calls can still use it.
Window::~Window() {
    if (window_) sdl_->DestroyWindow(window_);
    sdl_->QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::DrawableSize(int& width, int& height) const { sdl_->GL_GetDrawableSize(window_, &width, &height); }

float Window::pixelScale() const {
    int w = 0, h = 0, dw = 0, dh = 0;
    sdl_->GetWindowSize(window_, &w, &h);
    sdl_->GL_GetDrawableSize(window_, &dw, &dh);
    // 1600 pixels across 800 points give 2. A zero width gives 1 instead of a division by zero.
    return w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1.0f;
}

bool Window::SetFullscreen(bool on) {
    return sdl_->SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
}

bool Window::fullscreen() const { return (sdl_->GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

bool Window::CanFullscreen() const { return true; }

}  // namespace cw
