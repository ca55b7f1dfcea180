#include "platform/audio/internal/OpenALLibrary.h"

#ifndef __EMSCRIPTEN__
#include <dlfcn.h>
#endif

namespace cw {

std::shared_ptr<const OpenALLibrary> OpenALLibrary::Open(std::string& error) {
    auto lib = std::make_shared<OpenALLibrary>();
#ifdef __EMSCRIPTEN__
#define CW_OPENAL_BIND(prefix, name) lib->name = &::prefix##name;
    CW_OPENAL_FUNCTIONS(CW_OPENAL_BIND)
#undef CW_OPENAL_BIND
    (void)error;
#else
    constexpr const char* kName = "libopenal.so.1";
    // Never unmapped: its mixer thread and atexit handlers may outlive the last device.
    void* handle = dlopen(kName, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot load OpenAL: ") + (why ? why : kName);
        return nullptr;
    }
    lib->handle_ = handle;
#define CW_OPENAL_RESOLVE(prefix, name)                                                                \
    lib->name = reinterpret_cast<decltype(lib->name)>(dlsym(handle, #prefix #name));                  \
    if (!lib->name) {                                                                                  \
        error = std::string("cannot load OpenAL: ") + kName + " has no " #prefix #name;               \
        return nullptr;                                                                                \
    }
    CW_OPENAL_FUNCTIONS(CW_OPENAL_RESOLVE)
#undef CW_OPENAL_RESOLVE
#endif
    return lib;
}

OpenALLibrary::~OpenALLibrary() {
#ifndef __EMSCRIPTEN__
    if (handle_) dlclose(handle_);
#endif
}

}  // namespace cw
