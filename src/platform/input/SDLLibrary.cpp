#include "platform/input/SDLLibrary.h"

#include <dlfcn.h>

namespace cw {

std::shared_ptr<const SDLLibrary> SDLLibrary::Open(std::string& error) {
    constexpr const char* kName = "libSDL2-2.0.so.0";
    // Never unmapped: SDL leaves thread-local destructors and hints behind after its last quit.
    void* handle = dlopen(kName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load SDL2: ") + (why ? why : kName);
        return nullptr;
    }
    auto lib = std::make_shared<SDLLibrary>();
    lib->handle_ = handle;
#define CW_SDL_RESOLVE(name)                                                                          \
    lib->name = reinterpret_cast<decltype(lib->name)>(dlsym(handle, "SDL_" #name));                   \
    if (!lib->name) {                                                                                 \
        error = std::string("cannot load SDL2: ") + kName + " has no SDL_" #name;                    \
        return nullptr;                                                                               \
    }
    CW_SDL_FUNCTIONS(CW_SDL_RESOLVE)
#undef CW_SDL_RESOLVE
    return lib;
}

SDLLibrary::~SDLLibrary() {
    if (handle_) dlclose(handle_);
}

}  // namespace cw
