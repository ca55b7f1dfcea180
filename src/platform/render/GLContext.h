// An OpenGL 3.3 core context: offscreen through EGL with no display at all (screenshots, image
// tests, benchmarks), or on an SDL2 window. Make it current before creating a GLRenderer, and
// destroy the renderer first.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace cw {
class SDLLibrary;
}

namespace cw {

class GLContext {
public:
    // Tries Mesa's surfaceless platform, then the EGL device platform, then the default display.
    // Nothing, with every attempt's reason in `error`, when none gives a 3.3 context.
    static std::unique_ptr<GLContext> CreateOffscreen(std::string& error);

    // Sets the SDL attributes for our context; call before SDL_CreateWindow(..., SDL_WINDOW_OPENGL).
    static void PrepareWindowAttributes(const SDLLibrary& sdl);
    // A context on an SDL window the caller owns and keeps alive longer than the context.
    static std::unique_ptr<GLContext> CreateForWindow(SDL_Window* window, bool vsync, std::string& error);

    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    bool offscreen() const;
    bool MakeCurrent();
    void SwapBuffers();                                   // windows only
    void DrawableSize(int& width, int& height) const;     // windows only; 0 x 0 offscreen
    // Platform, GL renderer and version, for the log ("EGL surfaceless: llvmpipe ... 4.5 Mesa").
    const std::string& description() const;

private:
    struct Impl;
    explicit GLContext(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace cw
