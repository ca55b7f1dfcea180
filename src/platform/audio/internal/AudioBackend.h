// The narrow interface between the audio models and an output: each frame the audio system
// describes every voice that should sound, and the backend makes its device match.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace cw {

struct AudioVoice {
    uint64_t id = 0;  // one per Play or one-shot; a new id starts the sound from `offset`
    Ref<AudioClip> clip;
    float offset = 0;  // seconds into the clip (where the model's cursor is)
    float gain = 1;    // source volume times the one-shot's scale
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    bool positional = false;
    Vec3 position{0};
    float minDistance = 1, maxDistance = 500;
};

struct AudioFrame {
    Vec3 listenerPosition{0};
    Vec3 listenerForward{0, 0, 1};
    Vec3 listenerUp{0, 1, 0};
    float listenerGain = 1;
    std::vector<AudioVoice> voices;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void Submit(const AudioFrame& frame) = 0;
};

// Opens the default OpenAL device; null (with the reason in `error`) when none can be opened.
std::unique_ptr<AudioBackend> CreateOpenALBackend(std::string& error);

}  // namespace cw
