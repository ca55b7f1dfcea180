/*
 * Keeps the list of registered audio sources and, once a frame, moves their play cursors on and
 * describes what should sound. Audio() works in two passes: the first advances the model and
 * destroys finished objects that asked for it, the second turns the remaining state into an
 * AudioFrame for the backend. Without a backend only the first pass runs, so play state behaves
 * the same with no device.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <string>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/internal/AudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace cw {

AudioSystem::AudioSystem(Engine& engine, bool headless) : engine_(engine) {
    if (headless) return;
    std::string error;
    backend_ = CreateOpenALBackend(error);
    if (!backend_) Log::Debug("Audio: " + error + "; the game runs without sound");
}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetListenerVolume(float v) { listenerVolume_ = std::clamp(v, 0.0f, 1.0f); }

float AudioSystem::groupVolume(const std::string& group) const {
    auto it = groupVolumes_.find(group);
    return it == groupVolumes_.end() ? 1.0f : it->second;
}

void AudioSystem::SetGroupVolume(const std::string& group, float v) { groupVolumes_[group] = std::clamp(v, 0.0f, 1.0f); }

float AudioSystem::SourceGain(const AudioSource& s) const { return std::max(s.volume, 0.0f) * groupVolume(s.mixerGroup); }

void AudioSystem::Add(AudioSource& s) {
    // A source listed twice would be advanced twice in a frame and play through its clip at double
    // speed in the model.
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}

void AudioSystem::Remove(AudioSource& s) { std::erase(sources_, &s); }

void AudioSystem::Audio() {
    const float dt = engine_.timeState().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i) {
        AudioSource* s = sources_[i];
        // A skipped source keeps its cursor, and the second pass still describes its voices,
        // marked as paused, so the backend holds them instead of releasing them.
        if (paused_ && !s->ignoreListenerPause) continue;
        if (s->Advance(dt) && s->destroyWhenFinished && !s->gameObject().destroyed())
            engine_.Destroy(s->gameObject());
    }
    if (!backend_) return;

    AudioFrame frame;
    frame.listenerGain = listenerVolume_;
    if (auto* l = engine_.scene().FindFirstObjectOfType<AudioListener>()) {
        frame.listenerPosition = l->transform().position();
        frame.listenerForward = l->transform().forward();
        frame.listenerUp = l->transform().up();
    }
    for (AudioSource* s : sources_) {
        const float gain = SourceGain(*s);
        AudioVoice v;
        v.pitch = std::max(s->pitch, 0.0f);
        // Pitch 0 has to count as paused: the OpenAL backend raises pitch to at least 0.01, so the
        // sound would otherwise creep forward.
        v.paused = s->isPaused() || (paused_ && !s->ignoreListenerPause) || v.pitch <= 0;
        v.positional = s->spatialBlend >= 0.5f;
        v.position = s->transform().position();
        v.minDistance = s->minDistance;
        v.maxDistance = s->maxDistance;
        if (s->playing() && s->clip) {
            v.id = s->voice();
            v.clip = s->clip;
            v.offset = s->time();
            v.gain = gain;
            v.loop = s->loop;
            frame.voices.push_back(v);
        }
        // One-shots reuse `v`, so they share the source's pitch, pause state and position. With
        // volume 0.5, group 0.8 and scale 0.5 a shot's gain is 0.2.
        for (const auto& shot : s->shots()) {
            v.id = shot.voice;
            v.clip = shot.clip;
            v.offset = shot.time;
            v.gain = gain * std::max(shot.volumeScale, 0.0f);
            v.loop = false;
            frame.voices.push_back(v);
        }
    }
    backend_->Submit(frame);
}

}  // namespace cw
