/*
 * Opens SDL2 at run time and looks up each listed function by name; one failed lookup discards the
 * whole library, so callers never get a partly bound one.
 */
#include "platform/input/SDLLibrary.h"

namespace cw {

std::shared_ptr<const SDLLibrary> SDLLibrary::Open(std::string& error) {
    auto lib = std::make_shared<SDLLibrary>();
    lib->library_ = SharedLibrary::Open("libSDL2-2.0.so.0", error);
    if (!lib->library_) return nullptr;
#define CW_SDL_BIND(name) \
    if (!lib->library_->Bind(lib->name, "SDL_" #name, error)) return nullptr;
    CW_SDL_FUNCTIONS(CW_SDL_BIND)
#undef CW_SDL_BIND
    return lib;
}

}  // namespace cw
