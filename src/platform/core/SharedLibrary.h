// A shared library opened at run time, for backends only some runs need (a headless run maps
// none of them). It stays mapped for the life of the process: SDL and OpenAL leave threads and
// thread-local destructors behind, so unloading one is never safe.
#pragma once

#include <memory>
#include <string>

namespace cw {

class SharedLibrary {
public:
    // Nothing, with the loader's reason in `error`, when `file` cannot be opened.
    static std::unique_ptr<SharedLibrary> Open(const std::string& file, std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // Points `fn` at the function `symbol`; false, with the reason in `error`, when there is none.
    template <class F>
    bool Bind(F& fn, const char* symbol, std::string& error) const {
        fn = reinterpret_cast<F>(Find(symbol));
        if (!fn) error = "cannot load " + file_ + ": it has no " + symbol;
        return fn != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string file) : handle_(handle), file_(std::move(file)) {}
    void* Find(const char* symbol) const;

    void* handle_;
    std::string file_;
};

}  // namespace cw
