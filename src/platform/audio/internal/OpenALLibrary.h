// OpenAL Soft, opened when a windowed run makes its audio output: a headless run never maps it
// nor the sound-server libraries it pulls in. The browser build binds the functions directly.
// The functions keep OpenAL's names without the "al"/"alc" prefix: `al->SourcePlay(src)`.
#pragma once

#include <AL/al.h>
#include <AL/alc.h>

#include <memory>
#include <string>

#include "platform/core/SharedLibrary.h"

namespace cw {

#define CW_OPENAL_FUNCTIONS(X)                                                                                  \
    X(al, BufferData) X(al, DeleteBuffers) X(al, DeleteSources) X(al, DistanceModel) X(al, GenBuffers)           \
    X(al, GenSources) X(al, GetError) X(al, GetSourcei) X(al, Listener3f) X(al, Listenerf) X(al, Listenerfv)     \
    X(al, Source3f) X(al, SourcePause) X(al, SourcePlay) X(al, SourceStop) X(al, Sourcef) X(al, Sourcei)         \
    X(alc, CloseDevice) X(alc, CreateContext) X(alc, DestroyContext) X(alc, MakeContextCurrent) X(alc, OpenDevice)

class OpenALLibrary {
public:
#define CW_OPENAL_MEMBER(prefix, name) decltype(&::prefix##name) name = nullptr;
    CW_OPENAL_FUNCTIONS(CW_OPENAL_MEMBER)
#undef CW_OPENAL_MEMBER

    // Nothing, with the loader's reason in `error`, when the library or one of its functions is
    // missing.
    static std::shared_ptr<const OpenALLibrary> Open(std::string& error);

private:
    std::unique_ptr<SharedLibrary> library_;  // none in the browser build
};

}  // namespace cw
