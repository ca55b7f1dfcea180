/*
 * Passes the static volume and pause calls on to the audio system of the engine from Engine::Get,
 * so they work without a listener object.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"

namespace cw {

float AudioListener::volume() { return AudioSystem::Of(Engine::Get()).listenerVolume(); }
void AudioListener::SetVolume(float volume) { AudioSystem::Of(Engine::Get()).SetListenerVolume(volume); }
bool AudioListener::pause() { return AudioSystem::Of(Engine::Get()).paused(); }
void AudioListener::SetPause(bool paused) { AudioSystem::Of(Engine::Get()).SetPaused(paused); }

}  // namespace cw
