/*
 * Wraps dlopen so that a failure comes back as null with a message and a success as an owner of
 * the handle.
 */
#include "platform/core/SharedLibrary.h"

#include <dlfcn.h>

namespace cw {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& file, std::string& error) {
    // RTLD_NODELETE keeps the library mapped after the destructor's dlclose.
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!handle) {
        const char* why = dlerror();
        error = "cannot load " + (why ? std::string(why) : file);
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, file));
}

SharedLibrary::~SharedLibrary() { dlclose(handle_); }

void* SharedLibrary::Find(const char* symbol) const { return dlsym(handle_, symbol); }

}  // namespace cw
