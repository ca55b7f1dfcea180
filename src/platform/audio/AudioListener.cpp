#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/content/Reflect.h"

namespace cw {

float AudioListener::volume() { return AudioSystem::Get().listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Get().SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioSystem::Get().paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Get().SetPaused(paused); }

}  // namespace cw
