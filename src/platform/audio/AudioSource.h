// AudioSource: plays a clip (looping or once) and any number of one-shots on top. The play state
// is a model kept by the audio system: its cursor advances each frame by the unscaled frame time
// times `pitch` (not while the source or, unless `ignoreListenerPause`, the listener is paused),
// so isPlaying and "remove when finished" work in headless runs too; a backend plays what it says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/ReflectFwd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Component.h"

namespace cw {

class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;  // playback rate; 0 holds the sound where it is
    bool loop = false;
    bool playOnAwake = true;  // plays `clip` whenever the source is enabled
    float spatialBlend = 0;   // 0: plain 2D sound; 1 (from 0.5 up): positioned at the object
    float minDistance = 1;    // full volume up to here...
    float maxDistance = 500;  // ...falling linearly to silence here
    bool ignoreListenerPause = false;
    bool destroyWhenFinished = false;  // destroys the object once everything it played has ended
    std::string mixerGroup = "Effects";  // its volume is scaled by the audio system's volume of this group

    void Play();
    void Stop();  // the clip and every one-shot
    void Pause();
    void UnPause();
    void PlayOneShot(AudioClip* shot, float volumeScale = 1);

    // The clip is playing and not paused, or a one-shot still sounds.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    float time() const { return time_; }  // seconds into the clip
    size_t oneShotCount() const { return shots_.size(); }
    // Distance attenuation for a listener `distance` away (1 for 2D sounds).
    float DistanceGain(float distance) const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<AudioSource>& t);

    // What the audio system and backends read.
    struct Shot {
        Ref<AudioClip> clip;
        float volumeScale = 1;
        float time = 0;
        uint64_t voice = 0;
    };
    const std::vector<Shot>& shots() const { return shots_; }
    uint64_t voice() const { return voice_; }  // changes on every Play; 0 when not playing
    bool playing() const { return playing_; }  // started and not ended or stopped (maybe paused)
    // Moves the cursors on by `dt` seconds; returns true when the last sound ended during this step.
    bool Advance(float dt);

private:
    bool playing_ = false;
    bool paused_ = false;
    bool played_ = false;  // something started since the last end
    float time_ = 0;
    uint64_t voice_ = 0;
    std::vector<Shot> shots_;
};

}  // namespace cw
