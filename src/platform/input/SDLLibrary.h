// SDL2, opened when a window or its devices are made: a headless run never maps it, nor the
// display, sound and bus libraries it pulls in, which took a fifth of a short run's start.
// The functions keep SDL's own names without the prefix: `sdl->PollEvent(&e)`.
#pragma once

#include <SDL2/SDL.h>

#include <memory>
#include <string>

#include "platform/core/SharedLibrary.h"

namespace cw {

#define CW_SDL_FUNCTIONS(X)                                                                                      \
    X(InitSubSystem) X(QuitSubSystem) X(GetError) X(SetHint) X(PollEvent) X(GetKeyName) X(GetScancodeName)        \
    X(GetKeyFromScancode) X(CreateWindow) X(DestroyWindow) X(GetWindowFromID) X(GetWindowSize)                    \
    X(SetWindowMinimumSize) X(GL_SetAttribute) X(GL_CreateContext) X(GL_DeleteContext) X(GL_MakeCurrent)          \
    X(GL_SwapWindow) X(GL_SetSwapInterval) X(GL_GetDrawableSize) X(GameControllerOpen) X(GameControllerClose)     \
    X(GameControllerName) X(GameControllerGetJoystick) X(GameControllerGetStringForAxis)                          \
    X(GameControllerGetStringForButton) X(JoystickInstanceID) X(GameControllerRumble) X(GetCurrentVideoDriver)    \
    X(GetHint) X(SetWindowFullscreen) X(GetWindowFlags) X(GameControllerGetType) X(GameControllerGetVendor)       \
    X(ShowCursor)

class SDLLibrary {
public:
#define CW_SDL_MEMBER(name) decltype(&::SDL_##name) name = nullptr;
    CW_SDL_FUNCTIONS(CW_SDL_MEMBER)
#undef CW_SDL_MEMBER

    // Nothing, with the loader's reason in `error`, when the library or one of its functions is
    // missing. Every holder shares the one mapping.
    static std::shared_ptr<const SDLLibrary> Open(std::string& error);

private:
    std::unique_ptr<SharedLibrary> library_;
};

}  // namespace cw
