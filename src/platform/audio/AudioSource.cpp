/*
 * Keeps the playback clock of a sound source: its main clip and overlapping one-shots, each start
 * taking a new voice from the audio system. Play and PlayOneShot begin sounds, Advance moves their
 * times on, and pausing freezes them all together. The source joins the audio system when enabled
 * and leaves it when disabled.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"

namespace cw {

void AudioSource::Play() {
    if (!isActiveAndEnabled() || !clip) return;
    playing_ = true;
    paused_ = false;
    played_ = true;
    time_ = 0;
    voice_ = AudioSystem::Of(engine()).NewVoice();
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time_ = 0;
    voice_ = 0;
    shots_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !shots_.empty()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
    if (!shot || !isActiveAndEnabled()) return;
    shots_.push_back({Ref<AudioClip>(shot), volumeScale, 0, AudioSystem::Of(engine()).NewVoice()});
    played_ = true;
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !shots_.empty()); }

// Falls linearly between the two distances: with 1 and 5, a distance of 2 gives 0.75. A blend
// below one half ignores distance.
float AudioSource::DistanceGain(float distance) const {
    if (spatialBlend < 0.5f || distance <= minDistance) return 1;
    if (distance >= maxDistance || maxDistance <= minDistance) return 0;
    return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

// Returns true once, when the last sound has ended; played_ then stays false until something
// starts again.
bool AudioSource::Advance(float dt) {
    if (paused_) return false;
    const float step = dt * std::max(pitch, 0.0f);
    if (playing_) {
        const AudioClip* c = clip.get();
        const float len = c ? c->length() : 0;
        time_ += step;
        if (!c) {
            Stop();
        } else if (time_ >= len) {
            if (loop && len > 0) {
                // Keeps the overshoot: 2.1 seconds into a 2 second loop continues at 0.1.
                time_ = std::fmod(time_, len);
            } else if (!loop) {
                playing_ = false;
                time_ = 0;
                voice_ = 0;
            }
        }
    }
    for (auto& s : shots_) s.time += step;
    std::erase_if(shots_, [](const Shot& s) { return !s.clip || s.time >= s.clip->length(); });
    if (played_ && !playing_ && shots_.empty()) {
        played_ = false;
        return true;
    }
    return false;
}

void AudioSource::OnEnable() {
    AudioSystem::Of(engine()).Add(*this);
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Keeps a disabled source from reporting a finish once it is enabled again.
    played_ = false;
    if (auto* sys = engine().system<AudioSystem>()) sys->Remove(*this);
}

}  // namespace cw
