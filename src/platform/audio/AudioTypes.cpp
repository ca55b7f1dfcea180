/*
 * Makes the audio components and the clip asset kind known to a type registry, under the names
 * given here as strings.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/TypeRegistry.h"

namespace cw {

void RegisterAudioTypes(TypeRegistry& types) {
    RegisterComponentType<AudioListener>(types, "AudioListener");
    RegisterComponentType<AudioSource>(types, "AudioSource");
    AudioClip::RegisterKind(types);
}

}  // namespace cw
