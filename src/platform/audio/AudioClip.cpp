#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "platform/content/ContentError.h"
#include "platform/content/TypeRegistry.h"

namespace cw {
namespace {
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }
}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(name);
    c->sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    c->channels_ = channels == 2 ? 2 : 1;
    samples.resize(samples.size() - samples.size() % c->channels_);
    c->samples_ = std::move(samples);
    return c;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw ContentError(path + ": cannot open the file");
    // One read of the whole file: clips are loaded while the game starts.
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        throw ContentError(path + ": cannot read the file");
    return FromWavBytes(bytes, path);
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<uint8_t>& b, const std::string& file) {
    auto fail = [&](size_t at, const std::string& what) -> std::unique_ptr<AudioClip> {
        throw ContentError(file + ": byte " + std::to_string(at) + ": " + what);
    };
    if (b.size() < 12 || std::string(b.begin(), b.begin() + 4) != "RIFF" ||
        std::string(b.begin() + 8, b.begin() + 12) != "WAVE")
        return fail(0, "not a RIFF WAVE file");
    int channels = 0, rate = 0;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= b.size()) {
        const std::string id(b.begin() + at, b.begin() + at + 4);
        const uint32_t size = U32(b, at + 4);
        const size_t body = at + 8;
        if (size > b.size() - body) return fail(at, "chunk \"" + id + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16) return fail(at, "the format chunk is too short");
            const uint16_t format = U16(b, body);
            channels = U16(b, body + 2);
            rate = static_cast<int>(U32(b, body + 4));
            const uint16_t bits = U16(b, body + 14);
            // 0xFFFE (extensible) is accepted when it carries plain PCM.
            const bool pcm = format == 1 || (format == 0xFFFE && size >= 26 && U16(b, body + 24) == 1);
            if (!pcm) return fail(body, "format " + std::to_string(format) + " is not PCM");
            if (bits != 16) return fail(body + 14, std::to_string(bits) + " bits per sample, expected 16");
            if (channels != 1 && channels != 2)
                return fail(body + 2, std::to_string(channels) + " channels, expected 1 or 2");
            if (rate <= 0 || rate > 384000) return fail(body + 4, "sample rate " + std::to_string(rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail(at, "the data chunk comes before the format chunk");
            std::vector<int16_t> samples(size / 2);
            if constexpr (std::endian::native == std::endian::little) {
                std::memcpy(samples.data(), b.data() + body, samples.size() * sizeof(int16_t));
            } else {
                for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>(U16(b, body + 2 * i));
            }
            return FromSamples("", rate, channels, std::move(samples));
        }
        at = body + size + (size & 1);
    }
    return fail(b.size(), haveFormat ? "no data chunk" : "no format chunk");
}

void AudioClip::RegisterKind(TypeRegistry& types) {
    types.AddAssetKind({"clip", "audio", ".wav", [](Content&, const std::string& path, const std::string&) {
                            return std::unique_ptr<Asset>(AudioClip::LoadWav(path));
                        }});
}

}  // namespace cw
