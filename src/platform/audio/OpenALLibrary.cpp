/*
 * Fills the table of OpenAL function pointers, from linked symbols in the browser build and by
 * lookup in the shared library elsewhere, where one failed lookup makes the whole open fail.
 */
#include "platform/audio/internal/OpenALLibrary.h"

namespace cw {

std::shared_ptr<const OpenALLibrary> OpenALLibrary::Open(std::string& error) {
    auto lib = std::make_shared<OpenALLibrary>();
#ifdef __EMSCRIPTEN__
#define CW_OPENAL_BIND(prefix, name) lib->name = &::prefix##name;
    (void)error;
#else
    lib->library_ = SharedLibrary::Open("libopenal.so.1", error);
    if (!lib->library_) return nullptr;
#define CW_OPENAL_BIND(prefix, name) \
    if (!lib->library_->Bind(lib->name, #prefix #name, error)) return nullptr;
#endif
    CW_OPENAL_FUNCTIONS(CW_OPENAL_BIND)
#undef CW_OPENAL_BIND
    return lib;
}

}  // namespace cw
