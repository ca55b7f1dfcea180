/*
 * Loads 16-bit PCM sound from WAV files, WAV bytes or samples made in code. ParseWav checks the
 * layout through a read callback, so the same walk serves a file on disk and an image in memory.
 * LoadWav keeps only the layout and the path, and samples() fetches the data on its first call;
 * FromWavBytes and FromSamples hold the samples from the start. Either way the frame count is
 * known at once, so a clip's length never needs the samples.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/content/ContentError.h"
#include "platform/content/TypeRegistry.h"
#include "platform/core/Log.h"

namespace cw {
namespace {
// Lowest byte first: 68, 172, 0, 0 gives 68 + 172 * 256 = 44100. The top byte is made unsigned
// before the shift because 128 or more would not fit a signed int. The caller ensures that four
// bytes exist at `at`.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

struct WavLayout {
    int channels = 0, rate = 0;
    size_t dataOffset = 0, dataBytes = 0;
};

// Walks the chunks of a WAV image of `size` bytes; `read(at, n)` gives the n bytes at `at`, all
// within the image.
WavLayout ParseWav(size_t size, const std::function<std::vector<uint8_t>(size_t, size_t)>& read,
                   const std::string& file) {
    // Always throws; the return type only lets callers write `return fail(...)`.
    auto fail = [&](size_t at, const std::string& what) -> WavLayout {
        throw ContentError(file + ": byte " + std::to_string(at) + ": " + what);
    };
    if (size < 12) return fail(0, "not a RIFF WAVE file");
    const std::vector<uint8_t> riff = read(0, 12);
    if (std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0)
        return fail(0, "not a RIFF WAVE file");
    WavLayout w;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= size) {
        const std::vector<uint8_t> header = read(at, 8);
        const std::string id(header.begin(), header.begin() + 4);
        const uint32_t chunk = U32(header, 4);
        const size_t body = at + 8;
        // The loop condition keeps body within size, so the subtraction cannot wrap, whereas body
        // + chunk could where size_t has 32 bits.
        if (chunk > size - body) return fail(at, "chunk \"" + id + "\" runs past the end of the file");
        if (id == "fmt ") {
            if (chunk < 16) return fail(at, "the format chunk is too short");
            // The fields up to bits per sample end at byte 16, the shortest chunk accepted; the
            // extensible sub-format read below ends at 26, so nothing beyond that is fetched.
            const std::vector<uint8_t> f = read(body, std::min<size_t>(chunk, 26));
            const uint16_t format = U16(f, 0);
            w.channels = U16(f, 2);
            w.rate = static_cast<int>(U32(f, 4));
            const uint16_t bits = U16(f, 14);
            // 0xFFFE (extensible) is accepted when it carries plain PCM.
            const bool pcm = format == 1 || (format == 0xFFFE && chunk >= 26 && U16(f, 24) == 1);
            if (!pcm) return fail(body, "format " + std::to_string(format) + " is not PCM");
            if (bits != 16) return fail(body + 14, std::to_string(bits) + " bits per sample, expected 16");
            if (w.channels != 1 && w.channels != 2)
                return fail(body + 2, std::to_string(w.channels) + " channels, expected 1 or 2");
            // A stored rate too large for int turns negative in the cast and is refused here as
            // well.
            if (w.rate <= 0 || w.rate > 384000) return fail(body + 4, "sample rate " + std::to_string(w.rate));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return fail(at, "the data chunk comes before the format chunk");
            w.dataOffset = body;
            w.dataBytes = chunk;
            return w;
        }
        // Chunks start at even offsets: one of 5 bytes with its body at 20 is followed by a pad
        // byte, and the next begins at 26.
        at = body + chunk + (chunk & 1);
    }
    return fail(size, haveFormat ? "no data chunk" : "no format chunk");
}

// WAV samples are little-endian.
void FromLittleEndian(std::vector<int16_t>& samples) {
    if constexpr (std::endian::native == std::endian::big)
        for (int16_t& v : samples) v = static_cast<int16_t>(static_cast<uint16_t>(v) >> 8 | static_cast<uint16_t>(v) << 8);
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                                  std::vector<int16_t> samples) {
    auto c = std::make_unique<AudioClip>();
    c->name = std::move(name);
    // Odd arguments are replaced, not refused: a rate of 0 or less becomes 44100, and any channel
    // count but 2 becomes mono.
    c->sampleRate_ = sampleRate > 0 ? sampleRate : 44100;
    c->channels_ = channels == 2 ? 2 : 1;
    // Seven stereo samples are cut to six, which makes three frames.
    samples.resize(samples.size() - samples.size() % c->channels_);
    c->frames_ = samples.size() / c->channels_;
    c->samples_ = std::move(samples);
    return c;
}

std::unique_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) throw ContentError(path + ": cannot open the file");
    // The file was opened at its end, so the position is its size. A failed tellg gives -1, which
    // becomes 0 and is then refused as too short.
    const size_t size = static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0));
    const WavLayout w = ParseWav(
        size,
        [&](size_t at, size_t n) {
            std::vector<uint8_t> bytes(n);
            in.seekg(static_cast<std::streamoff>(at));
            if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(n)))
                throw ContentError(path + ": cannot read the file");
            return bytes;
        },
        path);
    auto c = std::make_unique<AudioClip>();
    c->sampleRate_ = w.rate;
    c->channels_ = w.channels;
    // Integer division drops an incomplete last frame: 10 bytes of stereo are 5 samples and 2
    // frames.
    c->frames_ = w.dataBytes / 2 / w.channels;
    c->unreadFile_ = path;
    c->dataOffset_ = w.dataOffset;
    return c;
}

std::unique_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<uint8_t>& b, const std::string& file) {
    const WavLayout w = ParseWav(
        b.size(), [&](size_t at, size_t n) { return std::vector<uint8_t>(b.begin() + at, b.begin() + at + n); },
        file);
    std::vector<int16_t> samples(w.dataBytes / 2);
    std::memcpy(samples.data(), b.data() + w.dataOffset, samples.size() * sizeof(int16_t));
    FromLittleEndian(samples);
    return FromSamples("", w.rate, w.channels, std::move(samples));
}

// An empty unreadFile_ means the samples are in memory. The first call for a file clip changes the
// mutable members despite being const, so it must not overlap with other use of the clip.
const std::vector<int16_t>& AudioClip::samples() const {
    if (unreadFile_.empty()) return samples_;
    const std::string file = std::move(unreadFile_);
    // Cleared before the read, so a failure is logged once and not tried again on each call.
    unreadFile_.clear();
    samples_.resize(frames_ * channels_);
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(dataOffset_));
    if (in.read(reinterpret_cast<char*>(samples_.data()), static_cast<std::streamsize>(samples_.size() * 2))) {
        FromLittleEndian(samples_);
    } else {
        // Also wipes whatever a partial read left behind, keeping the length that frames()
        // promises.
        samples_.assign(samples_.size(), 0);
        Log::Error(file + ": cannot read the samples any more; the clip plays silent");
    }
    return samples_;
}

void AudioClip::RegisterKind(TypeRegistry& types) {
    types.AddAssetKind({"clip", "audio", ".wav", [](Content&, const std::string& path, const std::string&) {
                            return std::unique_ptr<Asset>(AudioClip::LoadWav(path));
                        }});
}

}  // namespace cw
