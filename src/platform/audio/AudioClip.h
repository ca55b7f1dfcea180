// AudioClip: 16-bit PCM samples, mono or stereo. File clips are content/audio/NAME.wav, referenced
// as {"asset": "clip/NAME"} and loaded once: the file's layout is checked then, its samples are
// read when first asked for (only an output device does), so a headless run never reads them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/content/Asset.h"

namespace cw {

class TypeRegistry;

class AudioClip : public Asset {
public:
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    // Interleaved. A file that can no longer be read gives silence of the clip's length (logged).
    const std::vector<int16_t>& samples() const;
    size_t frames() const { return frames_; }
    float length() const { return sampleRate_ > 0 ? static_cast<float>(frames()) / sampleRate_ : 0.0f; }

    // A clip made in code (tests, synthesised sounds). Channels 1 or 2; a trailing partial frame is dropped.
    static std::unique_ptr<AudioClip> FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples);
    // A PCM16 WAV file; throws ContentError naming the file, the byte offset and the problem.
    static std::unique_ptr<AudioClip> LoadWav(const std::string& path);
    static std::unique_ptr<AudioClip> FromWavBytes(const std::vector<uint8_t>& bytes, const std::string& file);
    // The "clip" asset kind: content/audio/NAME.wav.
    static void RegisterKind(TypeRegistry& types);

private:
    int sampleRate_ = 0;
    int channels_ = 0;
    size_t frames_ = 0;
    mutable std::vector<int16_t> samples_;
    // Where a file clip's samples are until they are read.
    mutable std::string unreadFile_;
    size_t dataOffset_ = 0;
};

}  // namespace cw
